#pragma once

// File and folder choosers the test answers: the request waits until answer() or cancel().

#include "platform/FilePanels.hpp"

#include <utility>

namespace orvi {

class SimFilePanels final : public FilePanels {
public:
    void chooseFolder(const FolderPanelRequest &request, std::function<void(PanelChoice)> done) override
    {
        lastRequest = request;
        m_pending = std::move(done);
    }

    void chooseSaveFile(const FilePanelRequest &request, std::function<void(PanelChoice)> done) override
    {
        lastFileRequest = request;
        lastFileKind = FileKind::save;
        m_pending = std::move(done);
    }
    void chooseOpenFile(const FilePanelRequest &request, std::function<void(PanelChoice)> done) override
    {
        lastFileRequest = request;
        lastFileKind = FileKind::open;
        m_pending = std::move(done);
    }

    bool isShowing() const { return bool(m_pending); }
    void answer(const QString &path) { finish(path); }
    void cancel() { finish(std::nullopt); }
    void fail(const QString &why) { finish(std::unexpected(why)); }

    std::optional<FolderPanelRequest> lastRequest;
    enum class FileKind { save, open };
    std::optional<FilePanelRequest> lastFileRequest;
    std::optional<FileKind> lastFileKind;

private:
    void finish(PanelChoice choice)
    {
        auto done = std::exchange(m_pending, {});
        if (done)
            done(std::move(choice));
    }
    std::function<void(PanelChoice)> m_pending;
};

} // namespace orvi

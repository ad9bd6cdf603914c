#pragma once

// File and folder choosers the test answers: the request waits until answer() or cancel(); wait()
// tells the asker why it does not show yet.

#include "platform/FilePanels.hpp"

#include <utility>

namespace orvi {

class SimFilePanels final : public FilePanels {
public:
    void chooseFolder(const FolderPanelRequest &request, std::function<void(PanelChoice)> done,
        PanelWaiting waiting) override
    {
        lastRequest = request;
        m_pending = std::move(done);
        m_waiting = std::move(waiting);
    }

    void chooseSaveFile(
        const FilePanelRequest &request, std::function<void(PanelChoice)> done, PanelWaiting waiting) override
    {
        lastFileRequest = request;
        lastFileKind = FileKind::save;
        m_pending = std::move(done);
        m_waiting = std::move(waiting);
    }
    void chooseOpenFile(
        const FilePanelRequest &request, std::function<void(PanelChoice)> done, PanelWaiting waiting) override
    {
        lastFileRequest = request;
        lastFileKind = FileKind::open;
        m_pending = std::move(done);
        m_waiting = std::move(waiting);
    }

    bool isShowing() const { return bool(m_pending); }
    void answer(const QString &path) { finish(path); }
    void cancel() { finish(std::nullopt); }
    void fail(const QString &why) { finish(std::unexpected(why)); }
    // Why the chooser does not show yet; an empty text: it shows now.
    void wait(const QString &why)
    {
        if (m_waiting)
            m_waiting(why);
    }

    std::optional<FolderPanelRequest> lastRequest;
    enum class FileKind { save, open };
    std::optional<FilePanelRequest> lastFileRequest;
    std::optional<FileKind> lastFileKind;

private:
    void finish(PanelChoice choice)
    {
        m_waiting = {};
        auto done = std::exchange(m_pending, {});
        if (done)
            done(std::move(choice));
    }
    std::function<void(PanelChoice)> m_pending;
    PanelWaiting m_waiting;
};

} // namespace orvi

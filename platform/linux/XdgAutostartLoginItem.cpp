#include "platform/linux/XdgAutostartLoginItem.hpp"

#include "platform/linux/AtomicFile.hpp"
#include "platform/linux/XdgPaths.hpp"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString kEntryName = u"app.orvi.Orvi.desktop"_s;
// The installed icon, as the application entry names it.
const QString kIconName = u"app.orvi.Orvi"_s;
} // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(QString autostartFolder, QString executablePath)
    : m_folder(std::move(autostartFolder))
    , m_executable(std::move(executablePath))
{
}

QString XdgAutostartLoginItem::defaultFolder()
{
    // XdgPaths gives $XDG_CONFIG_HOME/orvi; autostart entries sit beside it.
    return QFileInfo(XdgPaths::configFolder()).path() + u"/autostart"_s;
}

QString XdgAutostartLoginItem::entryPath() const
{
    return m_folder + u'/' + kEntryName;
}

QString XdgAutostartLoginItem::execValue(const QString &executablePath)
{
    // Inside the quotes, ", `, $ and \ take a backslash; then the whole value is a string value,
    // in which a backslash is written twice.
    QString quoted;
    for (QChar c : executablePath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(u"\\"_s, u"\\\\"_s);
    return u'"' + quoted + u'"';
}

LoginItemStatus XdgAutostartLoginItem::status() const
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly))
        return LoginItemStatus::notRegistered;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false")
            return LoginItemStatus::notRegistered;
        // An entry left by another copy of Orvi (a build tree, an earlier prefix) starts that one:
        // switching the item on again points it at this program.
        if (line.startsWith("Exec=") && QString::fromUtf8(line.mid(5)) != execValue(m_executable))
            return LoginItemStatus::notRegistered;
    }
    if (!QFileInfo(m_executable).isExecutable())
        return LoginItemStatus::notFound;
    return LoginItemStatus::enabled;
}

std::expected<void, QString> XdgAutostartLoginItem::registerItem()
{
    // An existing folder is the user's: its permissions stay as they are.
    if (!QFileInfo(m_folder).isDir()) {
        if (auto made = AtomicFile::ensureFolder(m_folder, 0700); !made)
            return made;
    }
    const QString entry = u"[Desktop Entry]\n"
                          u"Type=Application\n"
                          u"Name=Orvi\n"
                          u"Exec="_s
        + execValue(m_executable)
        + u"\n"
          u"Icon="_s
        + kIconName
        + u"\n"
          u"Terminal=false\n"
          u"X-GNOME-Autostart-enabled=true\n"_s;
    return AtomicFile::write(entryPath(), entry.toUtf8(), 0644);
}

std::expected<void, QString> XdgAutostartLoginItem::unregisterItem()
{
    QFile file(entryPath());
    if (!file.exists() || file.remove())
        return {};
    return std::unexpected(file.errorString());
}

} // namespace orvi

// What the notes editor says when a file operation fails: words, never a system error's code; the
// log keeps the code.

#include "core/Notes/NotesError.hpp"

#include <QTest>

#include <cerrno>

using namespace orvi;
using namespace Qt::StringLiterals;

// Registers `NotesError` as a metatype so `QTest::addColumn<NotesError>` and `QFETCH` can carry it
// through data rows.
Q_DECLARE_METATYPE(orvi::NotesError)

class tst_NotesError : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void systemErrorsReadAsWords_data();
    void systemErrorsReadAsWords();
    void messageSaysWhatFailed_data();
    void messageSaysWhatFailed();
    void logKeepsTheCode();
};

// Each row maps an errno to the user message and to the name `errorName` returns. Known codes give
// their macro name; other codes fall back to "errno" plus the number.
void tst_NotesError::systemErrorsReadAsWords_data()
{
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::newRow("read-only") << EROFS << u"não consegui salvar (a pasta das notas é só de leitura)"_s
                               << u"EROFS"_s;
    QTest::newRow("disk full") << ENOSPC << u"não consegui salvar (o disco está cheio)"_s << u"ENOSPC"_s;
    QTest::newRow("quota") << EDQUOT << u"não consegui salvar (sua cota de espaço em disco acabou)"_s
                           << u"EDQUOT"_s;
    // `EACCES` and `EPERM` share one user message but keep distinct names, so the log can still
    // tell them apart.
    QTest::newRow("access") << EACCES
                            << u"não consegui salvar (sem permissão para gravar na pasta das notas)"_s
                            << u"EACCES"_s;
    QTest::newRow("not permitted") << EPERM
                                   << u"não consegui salvar (sem permissão para gravar na pasta das notas)"_s
                                   << u"EPERM"_s;
    QTest::newRow("folder gone") << ENOENT << u"não consegui salvar (a pasta das notas não existe mais)"_s
                                 << u"ENOENT"_s;
    QTest::newRow("file as folder") << ENOTDIR
                                    << u"não consegui salvar (o caminho da pasta das notas não é uma pasta)"_s
                                    << u"ENOTDIR"_s;
    QTest::newRow("folder as note") << EISDIR << u"não consegui salvar (há uma pasta com o nome da nota)"_s
                                    << u"EISDIR"_s;
    QTest::newRow("name taken") << EEXIST << u"não consegui salvar (já existe um arquivo com esse nome)"_s
                                << u"EEXIST"_s;
    QTest::newRow("name too long") << ENAMETOOLONG
                                   << u"não consegui salvar (o nome do arquivo é longo demais)"_s
                                   << u"ENAMETOOLONG"_s;
    QTest::newRow("i/o") << EIO << u"não consegui salvar (erro de leitura ou gravação no disco)"_s
                         << u"EIO"_s;
    // Anything else still reads as words.
    QTest::newRow("cross-device") << EXDEV << u"não consegui salvar (erro inesperado do sistema)"_s
                                  << u"errno 18"_s;
    // 9999 is not a known code, so it gets the general message and the name "errno 9999".
    QTest::newRow("unknown number") << 9999 << u"não consegui salvar (erro inesperado do sistema)"_s
                                    << u"errno 9999"_s;
}

// `writeFailed` with only an errno describes a save, as the "não consegui salvar" prefix in every
// row shows.
void tst_NotesError::systemErrorsReadAsWords()
{
    QFETCH(int, systemError);
    QFETCH(QString, message);
    QFETCH(QString, name);
    QCOMPARE(NotesError::writeFailed(systemError).message(), message);
    QCOMPARE(NotesError::errorName(systemError), name);
}

// The opening words follow the `Step`: rename gives "renomear", remove gives "apagar". A nonzero
// errno appends its description in parentheses.
void tst_NotesError::messageSaysWhatFailed_data()
{
    QTest::addColumn<NotesError>("error");
    QTest::addColumn<QString>("message");
    using Step = NotesError::Step;
    QTest::newRow("rename") << NotesError::writeFailed(EACCES,
        Step::rename) << u"não consegui renomear a nota (sem permissão para gravar na pasta das notas)"_s;
    QTest::newRow("removal") << NotesError::writeFailed(EROFS, Step::remove)
                             << u"não consegui apagar a nota (a pasta das notas é só de leitura)"_s;
    // The Trash gives no system error.
    QTest::newRow("to the Trash") << NotesError::writeFailed(0, Step::remove)
                                  << u"não consegui apagar a nota"_s;
    // A `Kind` built with `of` has no errno, so its message is plain words.
    QTest::newRow("too large") << NotesError::of(NotesError::Kind::tooLarge)
                               << u"arquivo grande demais para editar aqui"_s;
}

void tst_NotesError::messageSaysWhatFailed()
{
    QFETCH(NotesError, error);
    QFETCH(QString, message);
    QCOMPARE(error.message(), message);
}

// `logText` is the message plus " [NAME]" when an errno is present. Without one, it equals the
// message.
void tst_NotesError::logKeepsTheCode()
{
    QCOMPARE(
        NotesError::writeFailed(ENOSPC).logText(), u"não consegui salvar (o disco está cheio) [ENOSPC]"_s);
    // With errno 0 nothing is appended, so the log line matches the user message.
    QCOMPARE(NotesError::writeFailed(0, NotesError::Step::remove).logText(), u"não consegui apagar a nota"_s);
    QCOMPARE(NotesError::of(NotesError::Kind::notFound).logText(), u"a nota não existe mais"_s);
}

// `QTEST_APPLESS_MAIN` runs without any application object; the checks are pure string work.
QTEST_APPLESS_MAIN(tst_NotesError)
#include "tst_NotesError.moc"

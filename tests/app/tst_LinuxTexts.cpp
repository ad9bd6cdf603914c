// Walks every text of the app's sources (C++ and QML string literals, never comments) and fails
// on a word of the original platform, unless the table below says why that text never reaches a
// Linux user.

#include "support/LinuxTexts.hpp"

#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Literal {
    int line = 0;
    QString text;
};

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// R"delim( at `i`, alone or after one of the prefixes u8, u, U, L.
bool startsRawString(const QString &src, qsizetype i)
{
    if (src[i] != u'R' || src.mid(i + 1, 1) != u"\""_s)
        return false;
    qsizetype start = i;
    for (const QString &prefix : {u"u8"_s, u"u"_s, u"U"_s, u"L"_s})
        if (i >= prefix.size() && src.mid(i - prefix.size(), prefix.size()) == prefix) {
            start = i - prefix.size();
            break;
        }
    return start == 0 || !isIdentifierChar(src[start - 1]);
}

// The string and character literals of a C++ or QML source, comments skipped.
QList<Literal> literalsOf(const QString &src)
{
    QList<Literal> out;
    const qsizetype n = src.size();
    int line = 1;
    qsizetype i = 0;
    const auto countLines = [&](qsizetype from, qsizetype to) {
        line += int(QStringView(src).sliced(from, to - from).count(u'\n'));
    };
    while (i < n) {
        const QChar c = src[i];
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (src.mid(i, 2) == u"//"_s) {
            const qsizetype end = src.indexOf(u'\n', i);
            i = end < 0 ? n : end;
        } else if (src.mid(i, 2) == u"/*"_s) {
            qsizetype end = src.indexOf(u"*/"_s, i + 2);
            end = end < 0 ? n : end + 2;
            countLines(i, end);
            i = end;
        } else if (startsRawString(src, i)) {
            const qsizetype open = src.indexOf(u'(', i + 2);
            const QString close = u')' + src.mid(i + 2, open - i - 2) + u'"';
            qsizetype end = src.indexOf(close, open);
            end = end < 0 ? n : end;
            out.append({line, src.mid(open + 1, end - open - 1)});
            countLines(i, end);
            i = end + close.size();
        } else if (c == u'\'' && i > 0 && src[i - 1].isDigit()) {
            ++i; // a digit separator: 1'000
        } else if (c == u'"' || c == u'\'' || c == u'`') {
            QString text;
            qsizetype j = i + 1;
            while (j < n && src[j] != c) {
                if (src[j] == u'\\' && j + 1 < n)
                    text += src[j++];
                text += src[j++];
            }
            out.append({line, text});
            countLines(i, std::min(j, n));
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The app's sources, as paths relative to the repository.
QStringList sourceFiles(const QString &root)
{
    QStringList out;
    for (const QString &folder : {u"core"_s, u"app"_s, u"platform"_s, u"tools"_s}) {
        QDirIterator it(root + u'/' + folder, {u"*.cpp"_s, u"*.hpp"_s, u"*.qml"_s}, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            out.append(it.next().mid(root.size() + 1));
    }
    out.sort();
    return out;
}

struct Exception {
    QString path;
    QString literal;
    QString reason;
};

const QString kMissionControl
    = u"Mission Control reading: the monitor starts only on a window list with an overview "
      u"mode; the Linux one has none, and the report says so instead"_s;
const QString kAccessibility
    = u"verdicts of the original system's Accessibility grant and Dock probe: nothing in "
      u"this build produces them, and X11 needs no grant"_s;

const QString kSlack
    = u"the Slack badge is read from the original system's Dock: this build never creates the Slack "
      u"module, and on Linux its Dock port finds no Dock"_s;

const QList<Exception> &exceptions()
{
    static const QList<Exception> table {
        {u"core/Shell/OrviMissionControl.hpp"_s, u"Dock"_s,
            u"the owner name matched in a window list with an overview mode; never shown"_s},
        {u"core/Shell/MissionControlDetector.cpp"_s, u"janela do Dock na camada "_s, kMissionControl},
        {u"core/Shell/MissionControlDetector.cpp"_s, u" janelas do Dock nas camadas "_s, kMissionControl},
        {u"core/Shell/MissionControlDiagnostics.cpp"_s,
            u"MissionControl=desligado (OrviMissionControl.enabled = false), janelas Dock=—, motivo: constante desligada"_s,
            kMissionControl},
        {u"core/Shell/MissionControlDiagnostics.cpp"_s, u", janelas Dock="_s, kMissionControl},
        {u"core/Shell/MissionControlDiagnostics.cpp"_s, u"Dock: "_s, kMissionControl},
        {u"core/Shell/MissionControlDiagnostics.cpp"_s, u"Dock: nenhuma janela na tela agora"_s,
            kMissionControl},
        {u"core/Shell/MissionControlDiagnostics.cpp"_s, u"limiares: camada Dock "_s, kMissionControl},
        {u"core/Shell/MissionControlDiagnostics.cpp"_s, u" janelas; NÃO validado num Mac"_s, kMissionControl},
        {u"app/Shell/MissionControlMonitor.cpp"_s, u"Janelas do Dock"_s, kMissionControl},
        {u"app/Shell/MissionControlMonitor.cpp"_s,
            u"Janelas do Dock: últimas mudanças (mais recente primeiro)"_s, kMissionControl},
        {u"app/Shell/MissionControlMonitor.cpp"_s,
            u"Janelas do Dock: último momento com Mission Control detectado"_s, kMissionControl},
        {u"core/System/AccessibilityDiagnosis.cpp"_s, u"funcionando (chamada real ao Dock ok)"_s,
            kAccessibility},
        {u"core/System/AccessibilityDiagnosis.cpp"_s,
            u"marcada como confiável, mas o macOS recusa as chamadas (entrada velha?)"_s, kAccessibility},
        {u"core/System/AccessibilityDiagnosis.cpp"_s,
            u"Ainda sem permissão. Depois de ligar, o macOS às vezes só vale após reiniciar o Orvi. Se já "_s,
            kAccessibility},
        {u"core/System/AccessibilityDiagnosis.cpp"_s,
            u"Está ligada nos Ajustes, mas o macOS não vale a permissão para esta versão do Orvi "_s,
            kAccessibility},
        {u"app/Slack/SlackAXInspector.cpp"_s, u"core/Slack/SlackDockMatcher.hpp"_s, kSlack},
        {u"app/Slack/SlackAXInspector.cpp"_s, u"platform/DockAccessibility.hpp"_s, kSlack},
        {u"app/Slack/SlackAXInspector.cpp"_s, u"AXDockItem"_s, kSlack},
        {u"app/Slack/SlackModel.cpp"_s, u"core/Slack/SlackDockMatcher.hpp"_s, kSlack},
        {u"app/Slack/SlackModel.cpp"_s, u"platform/DockAccessibility.hpp"_s, kSlack},
        {u"app/Slack/SlackModel.cpp"_s, u" (itens do Dock: "_s, kSlack},
        {u"app/Slack/SlackModel.cpp"_s,
            u"reiniciando o Orvi (pedido do usuário) para o macOS reavaliar a Acessibilidade"_s, kSlack},
        {u"app/Slack/SlackModel.cpp"_s, u"; chamada real ao Dock="_s, kSlack},
        {u"app/Slack/SlackModel.cpp"_s, u"lendo o Dock a cada 3 s"_s, kSlack},
        {u"app/Slack/SlackModel.cpp"_s, u"Acessibilidade ligada, mas o macOS não valeu"_s, kSlack},
        {u"app/Slack/SlackModel.cpp"_s,
            u"O Orvi lê só o número do selo do Slack no Dock. Não lê o conteúdo do Slack e nada sai do seu Mac."_s,
            kSlack},
        {u"app/Slack/SlackModel.cpp"_s,
            u"A leitura do Dock falhou. Isso não quer dizer que você está sem mensagens."_s, kSlack},
        {u"app/Slack/SlackModel.cpp"_s,
            u"O Orvi lê o selo do Slack no Dock a cada 3 segundos. Sem selo = 0."_s, kSlack},
        {u"app/Slack/SlackModel.cpp"_s, u"O Slack está aberto, mas o Orvi não achou o ícone dele no Dock."_s,
            kSlack},
        {u"app/Slack/SlackModel.cpp"_s, u"O Orvi verifica o Dock a cada 3 segundos."_s, kSlack},
        {u"app/Slack/qml/SlackTabView.qml"_s, u"Abrir Notificações do macOS"_s, kSlack},
        {u"core/Slack/DockBadge.cpp"_s, u"core/Slack/DockBadge.hpp"_s, kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s, u"2. Processo do Dock (com.apple.dock)"_s, kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s, u"3. Filhos do Dock (AXChildren)"_s, kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s, u"sem processo do Dock"_s, kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s, u"4. Lista do Dock (AXList)"_s, kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s, u" item(ns) (AXDockItem)"_s, kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s, u"5. Item do Slack no Dock"_s, kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s, u"sem itens do Dock para procurar"_s, kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s,
            u"O macOS diz que ESTE Orvi (esta cópia, neste caminho) não tem Acessibilidade."_s, kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s,
            u"O macOS marca como confiável, mas o Dock recusa as chamadas (entrada do TCC velha ou de outro caminho/assinatura)."_s,
            kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s, u"Não achei o processo do Dock."_s, kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s, u"A permissão parece ok, mas a leitura do Dock falhou."_s,
            kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s,
            u"O Dock não expôs a lista de ícones (estrutura diferente do esperado)."_s, kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s, u"O Slack está aberto, mas não achei o ícone dele no Dock."_s,
            kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s,
            u"Achei o ícone do Slack, mas ele não tem selo agora: 0 mensagens novas OU o selo está desligado (no Slack ou nas Notificações do macOS)."_s,
            kSlack},
        {u"core/Slack/SlackAXDiagnosis.cpp"_s,
            u"Reinicie o Dock (Terminal: killall Dock) e use \\\"Verificar agora\\\". Se persistir, copie o diagnóstico nos Ajustes e mande para o desenvolvedor."_s,
            kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s, u"core/Slack/DockBadge.hpp"_s, kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s, u"O Dock mostra um selo sem número (\\\""_s, kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"O Dock não mostrou nenhum item para o Orvi. Reabra o Orvi ou reinicie o Dock."_s, kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s, u"Slack não está no Dock"_s, kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"Preferências > Notificações, e no macOS, Notificações > Slack > selo no ícone (nomes não "_s,
            kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"A leitura do Dock falhou no meio. Use \\\"Verificar agora\\\"; se repetir, copie o diagnóstico "_s,
            kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"Ajustes do Sistema > Privacidade e Segurança > Acessibilidade > ligar o Orvi."_s, kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"Abra o Slack (o Orvi não abre sozinho). Ele precisa estar aberto para ter selo no Dock."_s,
            kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"No Terminal: killall Dock. Depois use \\\"Verificar agora\\\"."_s, kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"O Slack está aberto, mas o Orvi não achou o ícone dele entre os itens do Dock (veja a lista "_s,
            kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"Possíveis causas: Dock configurado para ocultar automaticamente (não confirmado se isso "_s,
            kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s, u"o Slack rodando sem ícone no Dock."_s, kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"Tente: fixar o Slack no Dock (arrastar o ícone) e usar \\\"Verificar agora\\\"."_s, kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"O Orvi lê o selo (contador) do ícone do Slack no Dock. Sem selo = 0."_s, kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"Se você TEM mensagens e o Slack não mostra contador no Dock, o selo está desligado: no Slack, "_s,
            kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"Preferências > Notificações > opção de mostrar o contador/selo no ícone do Dock (o nome exato não "_s,
            kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s,
            u"E em Ajustes do Sistema > Notificações > Slack > ligar \\\"Selo no ícone do app\\\" (nome não "_s,
            kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s, u"confirmado no macOS 27) e permitir notificações."_s, kSlack},
        {u"core/Slack/SlackBadgeState.cpp"_s, u"slackNotInDock"_s, kSlack},
        {u"core/Slack/SlackDockMatcher.cpp"_s, u"core/Slack/SlackDockMatcher.hpp"_s, kSlack},
        {u"platform/linux/UnavailableDockAccessibility.hpp"_s, u"platform/DockAccessibility.hpp"_s, kSlack},
        {u"platform/sim/SimDockAccessibility.hpp"_s, u"platform/DockAccessibility.hpp"_s, kSlack},
        {u"platform/sim/SimDockAccessibility.hpp"_s, u"AXDockItem"_s, kSlack},
        {u"core/Spikes/SpikeReport.cpp"_s, u"macOSVersion"_s,
            u"the coding key of the hand-run checks' machine record; a key, never shown"_s},
        {u"core/Feedback/OrviFeedback.cpp"_s, u"macOSVersion"_s,
            u"the feedback server's JSON key for the system version; a key, never shown"_s},
    };
    return table;
}

} // namespace

class tst_LinuxTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void literalsSkipComments();
    void everyTextSaysWhatIsTrueOnLinux();
};

void tst_LinuxTexts::literalsSkipComments()
{
    const QString src = u"// the macOS original\n"
                        u"const QString a = u\"Abra no seu Mac\"_s; /* ⌘ in a comment */\n"
                        u"readonly property string b: 'Ctrl+C'\n"
                        u"auto c = R\"(um \"Dock\" cru)\";\n"
                        u"auto d = \"escape \\\" barra de menus\"; long e = 1'000'000;\n"_s;
    const QList<Literal> literals = literalsOf(src);
    QCOMPARE(literals.size(), 4);
    QCOMPARE(literals[0].line, 2);
    QCOMPARE(literals[0].text, u"Abra no seu Mac"_s);
    QCOMPARE(literals[1].text, u"Ctrl+C"_s);
    QCOMPARE(literals[2].line, 4);
    QCOMPARE(literals[2].text, u"um \"Dock\" cru"_s);
    QCOMPARE(literals[3].line, 5);
    QCOMPARE(orvi::test::foreignPlatformWords(literals[0].text), QStringList {u"Mac"_s});
    QCOMPARE(orvi::test::foreignPlatformWords(literals[3].text), QStringList {u"barra de menus"_s});
    QCOMPARE(orvi::test::foreignPlatformWords(u"Ajustes do Sistema ⌥⌃ macOS, Mac, MacBook e Mach"_s),
        (QStringList {u"Ajustes do Sistema"_s, u"⌥"_s, u"⌃"_s, u"macOS"_s, u"Mac"_s, u"MacBook"_s}));
    QVERIFY(orvi::test::foreignPlatformWords(u"Ctrl+Alt+Super+Espaço na bandeja do Linux"_s).isEmpty());
}

void tst_LinuxTexts::everyTextSaysWhatIsTrueOnLinux()
{
    const QString root = QDir(QStringLiteral(ORVI_TEST_DATA "/../..")).canonicalPath();
    const QStringList files = sourceFiles(root);
    QVERIFY2(files.size() > 100, qPrintable(root));
    QStringList offending;
    QSet<int> used;
    for (const QString &path : files) {
        QFile file(root + u'/' + path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const Literal &literal : literalsOf(QString::fromUtf8(file.readAll()))) {
            if (orvi::test::foreignPlatformWords(literal.text).isEmpty())
                continue;
            const QList<Exception> &table = exceptions();
            const auto allowed = std::find_if(table.begin(), table.end(),
                [&](const Exception &e) { return e.path == path && e.literal == literal.text; });
            if (allowed == table.end())
                offending.append(u"%1:%2: \"%3\""_s.arg(path).arg(literal.line).arg(literal.text));
            else
                used.insert(int(allowed - table.begin()));
        }
    }
    QVERIFY2(offending.isEmpty(), qPrintable(offending.join(u'\n')));
    // An exception whose text is gone is dropped from the table, so that the table stays true.
    for (int i = 0; i < exceptions().size(); ++i)
        QVERIFY2(used.contains(i), qPrintable(exceptions()[i].path + u": "_s + exceptions()[i].literal));
}

QTEST_GUILESS_MAIN(tst_LinuxTexts)
#include "tst_LinuxTexts.moc"

// Notes as users write them, for the notes benchmarks: Portuguese Markdown with headings,
// paragraphs, lists, links, inline and fenced code, of a chosen size, the same for a given seed.
#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace orvi::bench {

inline const QStringList &noteWords()
{
    using namespace Qt::StringLiterals;
    static const QStringList words {u"reunião"_s, u"amanhã"_s, u"às"_s, u"relatório"_s, u"orçamento"_s,
        u"ação"_s, u"configuração"_s, u"você"_s, u"não"_s, u"está"_s, u"coração"_s, u"função"_s, u"página"_s,
        u"o"_s, u"a"_s, u"de"_s, u"para"_s, u"com"_s, u"projeto"_s, u"cliente"_s, u"entrega"_s, u"prazo"_s,
        u"equipe"_s, u"café"_s, u"pedido"_s, u"endereço"_s, u"número"_s, u"lição"_s, u"música"_s, u"férias"_s,
        u"é"_s, u"que"_s, u"uma"_s, u"mas"_s, u"também"_s, u"só"_s, u"então"_s, u"até"_s, u"pão"_s, u"mãe"_s,
        u"informação"_s, u"avó"_s, u"irmão"_s, u"amanhecer"_s, u"cidade"_s, u"viagem"_s, u"praia"_s,
        u"semana"_s, u"hoje"_s, u"ontem"_s, u"tarefa"_s, u"lista"_s, u"compras"_s, u"leite"_s, u"açúcar"_s};
    return words;
}

// A note of about `bytes` UTF-8 bytes: a title (two words when none is given), then sections of a heading,
// paragraphs of one long line each (Markdown is seldom wrapped by hand), bulleted and numbered lists, links,
// inline code and now and then a fenced code block. With `rare`, it ends with the one sentence that says
// "jabuticaba".
inline QByteArray markdownNote(
    QRandomGenerator &random, qsizetype bytes, bool rare = false, const QString &title = {})
{
    using namespace Qt::StringLiterals;
    const QStringList &words = noteWords();
    const auto word = [&] { return words[random.bounded(words.size())]; };
    const auto sentence = [&] {
        QString s = word();
        s[0] = s[0].toUpper();
        for (int n = 4 + random.bounded(10); n > 0; --n) {
            switch (random.bounded(24)) {
            case 0:
                s += u" **"_s + word() + u"**"_s;
                break;
            case 1:
                s += u" `"_s + word() + u"()`"_s;
                break;
            case 2: {
                const QString label = word();
                s += u" [%1](https://exemplo.com.br/%2)"_s.arg(label, word());
                break;
            }
            default:
                s += u' ' + word();
            }
        }
        return s + (random.bounded(6) == 0 ? u"?"_s : u"."_s);
    };

    QString text = u"# "_s + (title.isEmpty() ? word() + u' ' + word() : title) + u"\n\n"_s;
    qsizetype size = text.toUtf8().size();
    const auto add = [&](const QString &piece) {
        text += piece;
        size += piece.toUtf8().size();
    };
    while (size < bytes) {
        switch (random.bounded(8)) {
        case 0:
            add(u"## "_s + sentence().chopped(1) + u"\n\n"_s);
            break;
        case 1:
        case 2:
            for (int n = 2 + random.bounded(5), i = 1; i <= n; ++i)
                add((random.bounded(2) ? u"- "_s : QString::number(i) + u". "_s) + sentence() + u'\n');
            add(u"\n"_s);
            break;
        case 3:
            if (random.bounded(3) == 0) {
                add(u"```sh\n"_s);
                for (int n = 1 + random.bounded(6); n > 0; --n) {
                    const QString option = word();
                    const QString value = word();
                    add(u"orvi --%1 \"%2\"  # %3\n"_s.arg(option, value, word()));
                }
                add(u"```\n\n"_s);
                break;
            }
            [[fallthrough]];
        default: {
            QString paragraph = sentence();
            for (int n = random.bounded(6); n > 0; --n)
                paragraph += u' ' + sentence();
            add(paragraph + u"\n\n"_s);
        }
        }
    }
    if (rare)
        text += u"\nLevar jabuticaba para a vó.\n"_s;
    return text.toUtf8();
}

} // namespace orvi::bench

/*
 * Covers two steps that handle meeting links in event text. MeetingLinkFinder scans named event
 * fields and returns provider links tagged with the field they came from. MeetingLinkValidator
 * decides whether a link string may be opened and, if so, yields a normalised QUrl. The finder
 * matches more than the validator accepts, including plain http and hosts that merely end in
 * zoom.us. MeetingLink's JSON form is checked as well.
 */
#include "core/Agenda/MeetingLinkFinder.hpp"
#include "core/Agenda/MeetingLinkValidator.hpp"

#include <QJsonDocument>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Links = QList<MeetingLink>;

namespace {
// A null text pointer becomes an absent field and an empty string stays an empty text, so one
// table row can contain both cases.
EventFields fieldsOf(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    EventFields fields;
    for (const auto &[name, text] : pairs)
        fields.append(
            {QString::fromUtf8(name), text ? std::make_optional(QString::fromUtf8(text)) : std::nullopt});
    return fields;
}
constexpr auto meet = MeetingProvider::googleMeet;
constexpr auto zoom = MeetingProvider::zoom;
constexpr auto teams = MeetingProvider::teams;
} // namespace

class tst_MeetingLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void find_data();
    void find();
    void validator_data();
    void validator();
    void openedFormIsReserialised();
    void linkJson_data();
    void linkJson();
};

void tst_MeetingLinks::find_data()
{
    QTest::addColumn<EventFields>("fields");
    QTest::addColumn<Links>("expected");

    // The trailing full stop is not taken as part of the link, while the query string in the next
    // row is kept whole.
    QTest::newRow("notes with a label and a full stop")
        << fieldsOf({{"notes", "Entrar: https://meet.google.com/abc-defg-hij."}})
        << Links {{meet, u"https://meet.google.com/abc-defg-hij"_s, u"notes"_s}};
    QTest::newRow("query kept") << fieldsOf(
        {{"notes", "https://meet.google.com/abc-defg-hij?authuser=1&hs=2"}})
                                << Links {{meet, u"https://meet.google.com/abc-defg-hij?authuser=1&hs=2"_s,
                                       u"notes"_s}};
    // The closing parenthesis is left out, while the underscore, hyphen and slashes of the lookup
    // path are kept.
    QTest::newRow("inside parentheses")
        << fieldsOf({{"notes", "(https://meet.google.com/lookup/Team_1-a)"}})
        << Links {{meet, u"https://meet.google.com/lookup/Team_1-a"_s, u"notes"_s}};
    // Fields are scanned in the given order and the null url field is skipped. The Teams link is
    // found inside an HTML href, with its percent escapes kept.
    QTest::newRow("in a location, a url and notes")
        << fieldsOf({{"url", nullptr}, {"location", "Sala 2 / https://us02web.zoom.us/j/8123456789?pwd=xY"},
               {"notes",
                   "<a href=\"https://teams.microsoft.com/l/meetup-join/19%3ameeting_N2Y@thread.v2/0\">"}})
        << Links {{zoom, u"https://us02web.zoom.us/j/8123456789?pwd=xY"_s, u"location"_s},
               {teams, u"https://teams.microsoft.com/l/meetup-join/19%3ameeting_N2Y@thread.v2/0"_s,
                   u"notes"_s}};
    // A link already found in an earlier field is not repeated, even though the later copy first
    // needs its trailing ! trimmed.
    QTest::newRow("same link twice keeps the first field")
        << fieldsOf({{"location", "https://zoom.us/j/123"}, {"notes", "Ou: https://zoom.us/j/123!"}})
        << Links {{zoom, u"https://zoom.us/j/123"_s, u"location"_s}};
    // Results within one field are not in text order: the Meet link comes first although the Zoom
    // link appears earlier.
    QTest::newRow("meet before zoom within a field")
        << fieldsOf({{"notes", "https://zoom.com/my/equipe e https://meet.google.com/xyz-abcd-efg"}})
        << Links {{meet, u"https://meet.google.com/xyz-abcd-efg"_s, u"notes"_s},
               {zoom, u"https://zoom.com/my/equipe"_s, u"notes"_s}};
    // The stored URL keeps its original letter case.
    QTest::newRow("upper case kept") << fieldsOf({{"url", "HTTPS://MEET.GOOGLE.COM/ABC-DEFG-HIJ"}})
                                     << Links {{meet, u"HTTPS://MEET.GOOGLE.COM/ABC-DEFG-HIJ"_s, u"url"_s}};
    // The finder accepts http and a host that only ends in zoom.us; MeetingLinkValidator rejects
    // both later. The trailing ; is trimmed.
    QTest::newRow("plain http and look-alike zoom host are found")
        << fieldsOf({{"notes", "http://zoom.us/wc/join/55 https://evilzoom.us/s/9;"}})
        << Links {{zoom, u"http://zoom.us/wc/join/55"_s, u"notes"_s},
               {zoom, u"https://evilzoom.us/s/9"_s, u"notes"_s}};
    // teams.microsoft.com is likewise listed before teams.live.com, whatever their order in the
    // text.
    QTest::newRow("teams personal and work meet")
        << fieldsOf({{"notes", "https://teams.live.com/meet/9876 https://teams.microsoft.com/meet/123?p=a"}})
        << Links {{teams, u"https://teams.microsoft.com/meet/123?p=a"_s, u"notes"_s},
               {teams, u"https://teams.live.com/meet/9876"_s, u"notes"_s}};
    // A Teams meet path needs something after meet/.
    QTest::newRow("teams with nothing after meet")
        << fieldsOf({{"notes", "https://teams.live.com/meet/ amanhã"}}) << Links {};
    // The Meet host must match exactly, not as a prefix of a longer name or the tail of one.
    QTest::newRow("host must be exact for meet") << fieldsOf({{"notes",
        "https://meet.google.com.evil.example/abc-defg-hij https://xmeet.google.com/abc-defg-hij"}})
                                                 << Links {};
    // The accepted Meet codes here have three, four and three letters; a first group of two
    // letters is rejected.
    QTest::newRow("wrong meet code shape")
        << fieldsOf({{"notes", "https://meet.google.com/ab-defg-hij"}}) << Links {};
    // Accepted Zoom paths here start with /j/, /my/, /s/ or /wc/join/; /meeting/ is not among
    // them.
    QTest::newRow("zoom without a path kind")
        << fieldsOf({{"notes", "https://zoom.us/meeting/123"}}) << Links {};
    QTest::newRow("only absent or empty texts") << fieldsOf({{"url", nullptr}, {"notes", ""}}) << Links {};
}

void tst_MeetingLinks::find()
{
    QFETCH(EventFields, fields);
    QFETCH(Links, expected);
    // first must equal the head of find, or nullopt when find is empty.
    QCOMPARE(MeetingLinkFinder::find(fields), expected);
    QCOMPARE(MeetingLinkFinder::first(fields),
        expected.isEmpty() ? std::nullopt : std::make_optional(expected.first()));
}

void tst_MeetingLinks::validator_data()
{
    // Only https with an exact allowed host, or a regional subdomain such as us02web.zoom.us, is
    // accepted. User information in any form, a trailing dot, a backslash and non-ASCII letters in
    // the host each lead to rejection.
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("safe");
    QTest::newRow("meet") << u"https://meet.google.com/abc-defg-hij"_s << true;
    QTest::newRow("upper case") << u"HTTPS://MEET.GOOGLE.COM/ABC-DEFG-HIJ"_s << true;
    QTest::newRow("zoom regional subdomain") << u"https://us02web.zoom.us/j/8123456789?pwd=xY"_s << true;
    QTest::newRow("zoom.com") << u"https://zoom.com/my/equipe"_s << true;
    QTest::newRow("teams work") << u"https://teams.microsoft.com/l/meetup-join/19%3a@thread.v2/0"_s << true;
    QTest::newRow("teams personal") << u"https://teams.live.com/meet/9876"_s << true;
    QTest::newRow("plain http") << u"http://meet.google.com/abc-defg-hij"_s << false;
    QTest::newRow("no scheme") << u"meet.google.com/abc-defg-hij"_s << false;
    QTest::newRow("other scheme") << u"javascript://meet.google.com/%0aalert(1)"_s << false;
    QTest::newRow("ends in zoom.us without a dot") << u"https://evilzoom.us/j/1"_s << false;
    QTest::newRow("allowed host as a prefix")
        << u"https://meet.google.com.evil.example/abc-defg-hij"_s << false;
    QTest::newRow("user information") << u"https://meet.google.com@evil.example/abc"_s << false;
    QTest::newRow("empty user information") << u"https://@meet.google.com/abc"_s << false;
    QTest::newRow("user and password") << u"https://a:b@zoom.us/j/1"_s << false;
    // The o letters here are Cyrillic, so this host only looks like the Meet host.
    QTest::newRow("cyrillic look-alike") << u"https://meet.gооgle.com/abc-defg-hij"_s << false;
    // Rejected even though the name after @ is an allowed host.
    QTest::newRow("backslash trick") << u"https://evil.example\\@meet.google.com/abc"_s << false;
    QTest::newRow("trailing dot host") << u"https://meet.google.com./abc"_s << false;
    QTest::newRow("other host") << u"https://example.com/j/1"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_MeetingLinks::validator()
{
    QFETCH(QString, link);
    QFETCH(bool, safe);
    QCOMPARE(MeetingLinkValidator::isSafe(link), safe);
    // isSafe and safeUrl must agree on every row.
    QCOMPARE(MeetingLinkValidator::safeUrl(link).has_value(), safe);
}

void tst_MeetingLinks::openedFormIsReserialised()
{
    // The returned URL is rebuilt rather than copied from the input: scheme and host come back in
    // lower case, and %41 in the query is decoded to A.
    const std::optional<QUrl> url = MeetingLinkValidator::safeUrl(u"HTTPS://Us02Web.Zoom.us/j/81?pwd=%41b"_s);
    QVERIFY(url);
    QCOMPARE(url->toEncoded(), QByteArray("https://us02web.zoom.us/j/81?pwd=Ab"));
}

void tst_MeetingLinks::linkJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<std::optional<MeetingLink>>("expected");
    // Providers are stored by display name, and an unknown name or a missing key makes fromJson
    // return nullopt.
    QTest::newRow("zoom") << QByteArray(
        "{\"provider\":\"Zoom\",\"url\":\"https://zoom.us/j/1\",\"field\":\"notes\"}")
                          << std::make_optional(MeetingLink {zoom, u"https://zoom.us/j/1"_s, u"notes"_s});
    QTest::newRow("unknown provider") << QByteArray("{\"provider\":\"Jitsi\",\"url\":\"u\",\"field\":\"f\"}")
                                      << std::optional<MeetingLink>();
    QTest::newRow("missing field") << QByteArray("{\"provider\":\"Zoom\",\"url\":\"u\"}")
                                   << std::optional<MeetingLink>();
}

void tst_MeetingLinks::linkJson()
{
    QFETCH(QByteArray, json);
    QFETCH(std::optional<MeetingLink>, expected);
    const std::optional<MeetingLink> decoded = MeetingLink::fromJson(QJsonDocument::fromJson(json).object());
    QCOMPARE(decoded, expected);
    // Only the zoom row decodes, so one expected serialisation is enough; compact output lists the
    // keys in QJsonObject's sorted order.
    if (decoded)
        QCOMPARE(QJsonDocument(decoded->toJson()).toJson(QJsonDocument::Compact),
            QByteArray("{\"field\":\"notes\",\"provider\":\"Zoom\",\"url\":\"https://zoom.us/j/1\"}"));
}

QTEST_APPLESS_MAIN(tst_MeetingLinks)
#include "tst_MeetingLinks.moc"

/*
 * Checks JSONValue, a value type over JSON text. decode() returns a value, or the fixed error text
 * "JSON inválido" on failure. Lookups return nullopt on the wrong kind instead of failing.
 * Equality and qHash compare documents by content. encode() writes compact text that decodes back
 * to an equal value.
 */
#include "core/MediaSources/JSONValue.hpp"

#include <QJsonArray>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_JSONValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decode_data();
    void decode();
    void failures_data();
    void failures();
    void accessors();
    void equalityAndHash();
    void encodeRoundTrips();
};

// Whitespace around a value is accepted, true stays a boolean rather than a number, object members
// holding null are kept, and an integer too large for exact storage comes back as the double 1e23.
void tst_JSONValue::decode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<JSONValue>("value");
    QTest::newRow("number") << "1"_ba << JSONValue::number(1.0);
    QTest::newRow("true is a flag") << "true"_ba << JSONValue::boolean(true);
    QTest::newRow("null") << " null\n"_ba << JSONValue();
    QTest::newRow("text") << "\"a\\u00e7\""_ba << JSONValue::string(u"aç"_s);
    QTest::newRow("array") << "[1, true, null]"_ba
                           << JSONValue::array({JSONValue::number(1), JSONValue::boolean(true), JSONValue()});
    QTest::newRow("object keeps null member")
        << "{\"a\": null, \"b\": [{}]}"_ba
        << JSONValue::object(JSONObject {{u"a"_s, QJsonValue::Null}, {u"b"_s, QJsonArray {JSONObject()}}});
    QTest::newRow("huge integer") << "99999999999999999999999"_ba << JSONValue::number(1e23);
}

void tst_JSONValue::decode()
{
    QFETCH(QByteArray, text);
    QFETCH(JSONValue, value);
    const auto decoded = JSONValue::decode(text);
    QVERIFY(decoded.has_value());
    QCOMPARE(*decoded, value);
}

// The text must hold exactly one top-level value, so "1,2", "1],[2" and "{} x" fail. NaN and
// 1e400, which overflows a double, fail too, as do 100,000 nested arrays.
void tst_JSONValue::failures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blank") << " \n"_ba;
    QTest::newRow("malformed") << "{\"a\":"_ba;
    QTest::newRow("two values") << "1,2"_ba;
    QTest::newRow("array splice") << "1],[2"_ba;
    QTest::newRow("trailing text") << "{} x"_ba;
    QTest::newRow("NaN") << "NaN"_ba;
    QTest::newRow("1e400") << "1e400"_ba;
    QTest::newRow("deep nesting") << QByteArray(100'000, '[') + QByteArray(100'000, ']');
}

// Every failure row must give the same error text, not a parser-specific message.
void tst_JSONValue::failures()
{
    QFETCH(QByteArray, text);
    const auto decoded = JSONValue::decode(text);
    QVERIFY(!decoded.has_value());
    QCOMPARE(decoded.error(), u"JSON inválido"_s);
}

// operator[] finds object members and gives nullopt on arrays, strings and null. The typed getters
// give nullopt on the wrong kind, so stringValue() of the number 2 is not turned into "2".
// QJsonValue::Undefined maps to the null kind.
void tst_JSONValue::accessors()
{
    const JSONValue object = *JSONValue::decode(R"({"a": "x", "n": 2})"_ba);
    QCOMPARE(object[u"a"_s], JSONValue::string(u"x"_s));
    QCOMPARE(object[u"missing"_s], std::nullopt);
    QCOMPARE(object[u"a"_s]->stringValue(), u"x"_s);
    QCOMPARE(object[u"n"_s]->stringValue(), std::nullopt);
    QCOMPARE(object[u"n"_s]->numberValue(), 2.0);
    QCOMPARE(JSONValue::array({JSONValue::number(1)})[u"a"_s], std::nullopt);
    QCOMPARE(JSONValue::string(u"a"_s)[u"a"_s], std::nullopt);
    QCOMPARE(JSONValue()[u"a"_s], std::nullopt);
    QCOMPARE(JSONValue::fromJson(QJsonValue(QJsonValue::Undefined)).kind(), JSONValue::Kind::null);
    QCOMPARE(JSONValue::number(1).boolValue(), std::nullopt);
    QCOMPARE(JSONValue::array({JSONValue()}).arrayValue()->size(), 1);
}

// Member order, 1 against 1.0, and 0 against -0.0 do not affect equality or the hash. Array order,
// a missing member and the kind do affect equality: 1 is not true, and null is not an empty
// string. The five set entries collapse to three: a and b, null, and the two zeros.
void tst_JSONValue::equalityAndHash()
{
    const JSONValue a = *JSONValue::decode(R"({"x": [1, "b"], "y": 0})"_ba);
    const JSONValue b = *JSONValue::decode(R"({"y": -0.0, "x": [1.0, "b"]})"_ba);
    QCOMPARE(a, b);
    QCOMPARE(qHash(a), qHash(b));
    QCOMPARE(qHash(JSONValue::number(0.0)), qHash(JSONValue::number(-0.0)));
    QVERIFY(a != *JSONValue::decode(R"({"x": ["b", 1], "y": 0})"_ba));
    QVERIFY(a != *JSONValue::decode(R"({"x": [1, "b"]})"_ba));
    QVERIFY(JSONValue::number(1) != JSONValue::boolean(true));
    QVERIFY(JSONValue() != JSONValue::string(QString()));
    QSet<JSONValue> set {a, b, JSONValue(), JSONValue::number(0), JSONValue::number(-0.0)};
    QCOMPARE(set.size(), 3);
}

// Output has no spaces between tokens and escapes inner quotes. Decoding the encoded text must
// give back the same value.
void tst_JSONValue::encodeRoundTrips()
{
    QCOMPARE(JSONValue().encode(), "null"_ba);
    QCOMPARE(JSONValue::string(u"a\"b"_s).encode(), "\"a\\\"b\""_ba);
    QCOMPARE(JSONValue::boolean(false).encode(), "false"_ba);
    const JSONValue value = *JSONValue::decode(R"({"a": [1.5, null, {"b": true}]})"_ba);
    QCOMPARE(value.encode(), R"({"a":[1.5,null,{"b":true}]})"_ba);
    QCOMPARE(*JSONValue::decode(value.encode()), value);
}

QTEST_GUILESS_MAIN(tst_JSONValue)
#include "tst_JSONValue.moc"

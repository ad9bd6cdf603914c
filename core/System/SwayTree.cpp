#include "core/System/SwayTree.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvi::SwayTree {

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
// Longer than any key or type Orvi reads.
constexpr size_t keyLimit = 16;

// The keys Orvi reads; any other is skipped.
enum class Key : quint8 {
    other,
    type,
    visible,
    fullScreenMode,
    rect,
    nodes,
    floatingNodes,
    x,
    y,
    width,
    height
};

Key keyOf(std::string_view name)
{
    static constexpr std::pair<std::string_view, Key> known[] {{"type", Key::type}, {"visible", Key::visible},
        {"fullscreen_mode", Key::fullScreenMode}, {"rect", Key::rect}, {"nodes", Key::nodes},
        {"floating_nodes", Key::floatingNodes}, {"x", Key::x}, {"y", Key::y}, {"width", Key::width},
        {"height", Key::height}};
    for (const auto &[text, key] : known)
        if (name == text)
            return key;
    return Key::other;
}

// A node as the text gives it, in the text's order.
struct Found {
    qint32 parent = -1;
    // Which of the parent's lists holds it (0 tiled, 1 floating), and which time that key was
    // given: only the last one counts.
    quint8 list = 0;
    quint32 generation = 0;
    std::array<quint32, 2> listGenerations {};
    bool isContainer = false;
    bool fullScreen = false;
    bool visible = false;
    Rect rect {notANumber, notANumber, notANumber, notANumber};
};

class Reader {
public:
    explicit Reader(QByteArrayView text)
        : m_at(text.data())
        , m_end(text.data() + text.size())
    {
    }

    // The nodes in the text's order; false when the text is no JSON object.
    bool read(std::vector<Found> &nodes);

private:
    // What an open object or array is to Orvi.
    enum class Role : quint8 { node, rect, list, other };
    struct Frame {
        bool isObject = false;
        Role role = Role::other;
        qint32 node = -1;
        quint8 list = 0;
        quint32 generation = 0;
    };
    // What the value being read sets.
    struct Target {
        Key key = Key::other;
        // The node it belongs to; -1 for none.
        qint32 node = -1;
        // An element of one of a node's lists.
        bool listElement = false;
        quint8 list = 0;
        quint32 generation = 0;
    };

    void skipSpace();
    bool take(char c);
    // A string's text, escapes undone, in `out` as far as `limit` bytes (past it, or with a
    // character outside ASCII, `out` is left matching no key Orvi reads); the reader stands after it.
    bool readString(std::string &out, size_t limit);
    bool skipString();
    std::optional<double> readNumber();
    bool readLiteral(std::string_view word);
    bool readScalar(const Target &target);
    void setScalar(const Target &target, std::optional<double> number, bool isTrue, const std::string *text);

    const char *m_at;
    const char *m_end;
    std::vector<Found> *m_nodes = nullptr;
    std::string m_text;
};

void Reader::skipSpace()
{
    while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
        ++m_at;
}

bool Reader::take(char c)
{
    skipSpace();
    if (m_at == m_end || *m_at != c)
        return false;
    ++m_at;
    return true;
}

bool Reader::readString(std::string &out, size_t limit)
{
    out.clear();
    bool matchable = true;
    // The reader stands on the opening quote.
    ++m_at;
    while (m_at != m_end) {
        const auto c = static_cast<unsigned char>(*m_at++);
        if (c == '"') {
            if (!matchable)
                out.assign(1, '\0');
            return true;
        }
        if (c < 0x20)
            return false;
        char plain = char(c);
        if (c == '\\') {
            if (m_at == m_end)
                return false;
            switch (*m_at++) {
            case '"':
            case '\\':
            case '/':
                plain = m_at[-1];
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u': {
                if (m_end - m_at < 4)
                    return false;
                unsigned code = 0;
                const auto [end, error] = std::from_chars(m_at, m_at + 4, code, 16);
                if (error != std::errc() || end != m_at + 4)
                    return false;
                m_at += 4;
                if (code >= 0x80)
                    matchable = false;
                plain = char(code);
                break;
            }
            default:
                return false;
            }
        } else if (c >= 0x80) {
            matchable = false;
        }
        if (matchable && out.size() < limit)
            out.push_back(plain);
        else
            matchable = false;
    }
    return false;
}

bool Reader::skipString()
{
    ++m_at;
    while (m_at != m_end) {
        const auto c = static_cast<unsigned char>(*m_at++);
        if (c == '"')
            return true;
        if (c < 0x20)
            return false;
        if (c != '\\')
            continue;
        if (m_at == m_end)
            return false;
        const char escaped = *m_at++;
        if (escaped == 'u') {
            if (m_end - m_at < 4)
                return false;
            for (int i = 0; i < 4; ++i, ++m_at)
                if (!std::isxdigit(static_cast<unsigned char>(*m_at)))
                    return false;
        } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
            return false;
        }
    }
    return false;
}

std::optional<double> Reader::readNumber()
{
    // JSON's grammar, checked before converting: from_chars takes more ("inf", a leading zero).
    const char *start = m_at;
    const auto digits = [this] {
        const char *first = m_at;
        while (m_at != m_end && *m_at >= '0' && *m_at <= '9')
            ++m_at;
        return m_at - first;
    };
    if (m_at != m_end && *m_at == '-')
        ++m_at;
    const char *integer = m_at;
    const auto whole = digits();
    if (whole == 0 || (whole > 1 && *integer == '0'))
        return std::nullopt;
    if (m_at != m_end && *m_at == '.') {
        ++m_at;
        if (digits() == 0)
            return std::nullopt;
    }
    if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
        ++m_at;
        if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
            ++m_at;
        if (digits() == 0)
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(start, m_at, value);
    // Too large for a double is unreadable, as for QJsonDocument.
    if (error != std::errc() || end != m_at)
        return std::nullopt;
    return value;
}

bool Reader::readLiteral(std::string_view word)
{
    if (size_t(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
        return false;
    m_at += word.size();
    return true;
}

void Reader::setScalar(
    const Target &target, std::optional<double> number, bool isTrue, const std::string *text)
{
    if (target.node < 0)
        return;
    Found &node = (*m_nodes)[size_t(target.node)];
    switch (target.key) {
    case Key::type:
        node.isContainer = text && (*text == "con" || *text == "floating_con");
        break;
    case Key::visible:
        node.visible = isTrue;
        break;
    case Key::fullScreenMode:
        // As QJsonValue::toInt: a whole number within int's range, else 0.
        node.fullScreen = number && *number == std::trunc(*number)
            && *number >= double(std::numeric_limits<int>::min())
            && *number <= double(std::numeric_limits<int>::max()) && *number != 0;
        break;
    case Key::x:
        node.rect.x = number.value_or(notANumber);
        break;
    case Key::y:
        node.rect.y = number.value_or(notANumber);
        break;
    case Key::width:
        node.rect.width = number.value_or(notANumber);
        break;
    case Key::height:
        node.rect.height = number.value_or(notANumber);
        break;
    default:
        break;
    }
}

bool Reader::readScalar(const Target &target)
{
    skipSpace();
    if (m_at == m_end)
        return false;
    switch (*m_at) {
    case '"': {
        // Only a type is read as text; any other text is skipped.
        const bool isType = target.key == Key::type && target.node >= 0;
        if (!(isType ? readString(m_text, keyLimit) : skipString()))
            return false;
        setScalar(target, std::nullopt, false, isType ? &m_text : nullptr);
        return true;
    }
    case 't':
        if (!readLiteral("true"))
            return false;
        setScalar(target, std::nullopt, true, nullptr);
        return true;
    case 'f':
        if (!readLiteral("false"))
            return false;
        setScalar(target, std::nullopt, false, nullptr);
        return true;
    case 'n':
        if (!readLiteral("null"))
            return false;
        setScalar(target, std::nullopt, false, nullptr);
        return true;
    default: {
        const std::optional<double> number = readNumber();
        if (!number)
            return false;
        setScalar(target, number, false, nullptr);
        return true;
    }
    }
}

bool Reader::read(std::vector<Found> &nodes)
{
    m_nodes = &nodes;
    // QJsonDocument reads past a byte order mark.
    if (std::string_view(m_at, size_t(m_end - m_at)).starts_with("\xEF\xBB\xBF"))
        m_at += 3;
    if (!take('{'))
        return false;
    nodes.push_back({});
    std::vector<Frame> open {{true, Role::node, 0, 0, 0}};
    bool first = true;
    while (!open.empty()) {
        const Frame frame = open.back();
        const char closer = frame.isObject ? '}' : ']';
        skipSpace();
        if (m_at == m_end)
            return false;
        if (*m_at == closer) {
            // An empty container, or the end of one (after a comma, a member or element must come).
            ++m_at;
            open.pop_back();
            first = false;
            continue;
        }
        if (!first && !take(','))
            return false;
        first = false;
        Target target;
        if (frame.isObject) {
            skipSpace();
            if (m_at == m_end || *m_at != '"' || !readString(m_text, keyLimit) || !take(':'))
                return false;
            const Key key = keyOf(m_text);
            if (frame.role == Role::node && key != Key::x && key != Key::y && key != Key::width
                && key != Key::height)
                target = {key, frame.node};
            else if (frame.role == Role::rect
                && (key == Key::x || key == Key::y || key == Key::width || key == Key::height))
                target = {key, frame.node};
        } else if (frame.role == Role::list) {
            target = {Key::other, frame.node, true, frame.list, frame.generation};
        }
        // A list or a rectangle given again replaces the one before.
        if (target.node >= 0 && (target.key == Key::nodes || target.key == Key::floatingNodes)) {
            target.list = target.key == Key::floatingNodes;
            target.generation = ++nodes[size_t(target.node)].listGenerations[target.list];
        } else if (target.node >= 0 && target.key == Key::rect) {
            nodes[size_t(target.node)].rect = {notANumber, notANumber, notANumber, notANumber};
        }
        skipSpace();
        if (m_at == m_end)
            return false;
        if (*m_at != '{' && *m_at != '[') {
            if (!readScalar(target))
                return false;
            continue;
        }
        if (qsizetype(open.size()) >= maxDepth)
            return false;
        const bool isObject = *m_at == '{';
        ++m_at;
        first = true;
        // A number, text or truth given as an array or object is none.
        setScalar(target, std::nullopt, false, nullptr);
        if (isObject && target.listElement) {
            nodes.push_back({target.node, target.list, target.generation});
            open.push_back({true, Role::node, qint32(nodes.size() - 1), 0, 0});
        } else if (isObject && target.key == Key::rect) {
            open.push_back({true, Role::rect, target.node, 0, 0});
        } else if (!isObject && (target.key == Key::nodes || target.key == Key::floatingNodes)) {
            open.push_back({false, Role::list, target.node, target.list, target.generation});
        } else {
            open.push_back({isObject, Role::other, -1, 0, 0});
        }
    }
    skipSpace();
    return m_at == m_end;
}

} // namespace

QList<Node> read(QByteArrayView json)
{
    std::vector<Found> found;
    if (!Reader(json).read(found))
        return {};
    const auto count = qint32(found.size());
    // Only the last list a node gave holds its children.
    std::vector<bool> alive(found.size(), false);
    alive[0] = true;
    for (qint32 i = 1; i < count; ++i) {
        const Found &node = found[size_t(i)];
        const Found &parent = found[size_t(node.parent)];
        alive[size_t(i)] = alive[size_t(node.parent)] && parent.listGenerations[node.list] == node.generation;
    }
    // Each node's children in a row of their own: tiled ones, then floating ones, in the text's order.
    std::vector<qint32> start(found.size() + 1, 0);
    for (qint32 i = 1; i < count; ++i)
        if (alive[size_t(i)])
            ++start[size_t(found[size_t(i)].parent) + 1];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<qint32> children(size_t(start.back()));
    std::vector<qint32> filled(start.begin(), start.end() - 1);
    for (const quint8 list : {quint8(0), quint8(1)})
        for (qint32 i = 1; i < count; ++i)
            if (alive[size_t(i)] && found[size_t(i)].list == list)
                children[size_t(filled[size_t(found[size_t(i)].parent)]++)] = i;
    // The walk: the last child pushed is the first taken.
    QList<Node> out;
    out.reserve(start.back() + 1);
    std::vector<std::pair<qint32, qsizetype>> pending {{0, -1}};
    while (!pending.empty()) {
        const auto [index, parent] = pending.back();
        pending.pop_back();
        const Found &node = found[size_t(index)];
        out.append({parent, node.isContainer, node.fullScreen, node.visible, node.rect});
        const qsizetype at = out.size() - 1;
        for (qint32 c = start[size_t(index)]; c < start[size_t(index) + 1]; ++c)
            pending.push_back({children[size_t(c)], at});
    }
    return out;
}

} // namespace orvi::SwayTree

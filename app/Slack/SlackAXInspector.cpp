/*
 * Walks the Dock's accessibility tree from its application element and collects each AXDockItem
 * with its title, bundle id and status label. Children whose role is AXList are searched first; if
 * they yield no item, all top-level children are searched instead. The collected items go to
 * SlackDockMatcher, and the status label of the matched item is read again and stored. Counts and
 * error codes are recorded at each step where the walk can stop early.
 */
#include "app/Slack/SlackAXInspector.hpp"

#include "core/Slack/SlackDockMatcher.hpp"
#include "platform/DockAccessibility.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

struct Found {
    AXElement element;
    DockItemInfo info;
};

// Text passes through unchanged; a number becomes text with up to 17 significant digits, so 3
// gives "3". A failed read or any other kind gives nullopt.
std::optional<QString> textOf(const std::expected<AXValue, int> &value)
{
    if (!value)
        return std::nullopt;
    if (value->kind == AXValue::Kind::text)
        return value->text;
    if (value->kind == AXValue::Kind::number)
        return QString::number(value->number, 'g', 17);
    return std::nullopt;
}

// A failed read, or a value that is not a list of elements, counts as having no children.
QList<AXElement> childrenOf(DockAccessibility &dock, AXElement element)
{
    const std::expected<AXValue, int> children = dock.attribute(element, u"AXChildren"_s);
    if (!children || children->kind != AXValue::Kind::elements)
        return {};
    return children->elements;
}

// Depth is 0 at the elements passed in and grows by one per level, so with maxDepth 3 at most four
// levels are searched. A dock item is recorded and its children are not searched.
void collect(DockAccessibility &dock, AXElement element, int depth, QList<Found> &out)
{
    if (depth > SlackAXInspector::maxDepth)
        return;
    const std::expected<AXValue, int> role = dock.attribute(element, u"AXRole"_s);
    if (role && role->kind == AXValue::Kind::text && role->text == u"AXDockItem"_s) {
        DockItemInfo info;
        const std::expected<AXValue, int> title = dock.attribute(element, u"AXTitle"_s);
        info.title = title && title->kind == AXValue::Kind::text ? title->text : QString();
        const std::expected<AXValue, int> url = dock.attribute(element, u"AXURL"_s);
        if (url && url->kind == AXValue::Kind::url)
            info.bundleID = dock.bundleIdentifier(url->url);
        const std::expected<AXValue, int> label = dock.attribute(element, u"AXStatusLabel"_s);
        // The error code is kept even when the label is missing; 0 marks a successful read.
        info.statusLabelError = label ? 0 : label.error();
        info.statusLabel = textOf(label);
        out.append({element, info});
        return;
    }
    for (const AXElement child : childrenOf(dock, element))
        collect(dock, child, depth + 1, out);
}

} // namespace

SlackAXInspector::Result SlackAXInspector::inspect(
    DockAccessibility &dock, bool trusted, bool trustedWithOptions, bool slackRunning)
{
    Result result;
    SlackAXFacts &facts = result.facts;
    facts.trusted = trusted;
    facts.trustedWithOptions = trustedWithOptions;
    facts.slackRunning = slackRunning;

    // Without a Dock process, only the trust and running flags are set; every other fact keeps its
    // default.
    const std::optional<qint64> pid = dock.dockProcess();
    if (!pid)
        return result;
    facts.dockProcessFound = true;
    facts.dockPID = *pid;
    const AXElement app = dock.applicationElement(*pid);
    // Limits how long calls on the Dock element wait for an answer, here 1.5 s.
    dock.setMessagingTimeout(app, messagingTimeoutSeconds);

    const std::expected<AXValue, int> children = dock.attribute(app, u"AXChildren"_s);
    if (!children) {
        facts.dockChildrenError = children.error();
        return result;
    }
    // 0 records that reading the children succeeded, even when the value turns out not to be a
    // list of elements.
    facts.dockChildrenError = 0;
    if (children->kind != AXValue::Kind::elements)
        return result;
    facts.dockChildrenCount = children->elements.size();

    QList<Found> found;
    for (const AXElement child : children->elements) {
        const std::expected<AXValue, int> role = dock.attribute(child, u"AXRole"_s);
        if (!role || role->kind != AXValue::Kind::text || role->text != u"AXList"_s)
            continue;
        ++facts.listCount;
        for (const AXElement item : childrenOf(dock, child))
            collect(dock, item, 0, found);
    }
    facts.listFound = facts.listCount > 0;
    // Fallback: when no list produced an item, every top-level child is searched, again starting
    // at depth 0.
    if (found.isEmpty())
        for (const AXElement child : children->elements)
            collect(dock, child, 0, found);

    facts.itemCount = found.size();
    QStringList titles;
    QList<std::optional<QString>> bundleIDs;
    for (const Found &f : found) {
        titles.append(f.info.title);
        bundleIDs.append(f.info.bundleID);
        // Each name reads "title [bundle id]", with "sem bundle" when the item has no id.
        facts.dockItemNames.append(f.info.title + u" ["_s + f.info.bundleID.value_or(u"sem bundle"_s) + u']');
        result.items.append(f.info);
    }
    if (const std::optional<SlackDockMatcher::Match> match = SlackDockMatcher::pick(titles, bundleIDs)) {
        facts.slackItemFound = true;
        facts.slackMatchedBy = match->matchedBy;
        // The match index refers to the titles list, which was built in the same order as found.
        const AXElement slack = found[match->index].element;
        dock.setMessagingTimeout(slack, messagingTimeoutSeconds);
        // The label is read again from the matched element, after its own timeout is set, rather
        // than reusing the value from collect.
        const std::expected<AXValue, int> label = dock.attribute(slack, u"AXStatusLabel"_s);
        facts.statusLabelError = label ? 0 : label.error();
        facts.statusLabelValue = textOf(label);
    }
    return result;
}

} // namespace orvi

#pragma once

// The sites whose tabs the tab reader may look into: a short list of host names, cleaned from
// whatever the user types or pastes, each allowing itself and its subdomains.

#include <QStringList>
#include <optional>

namespace orvi {

struct SafariHostPolicy {
    static constexpr qsizetype maxHosts = 50;
    static const QStringList &defaultHosts();
    static const SafariHostPolicy &standard();

    QStringList hosts; // normalised, valid, unique, in the user's order

    SafariHostPolicy() = default;
    // Normalises each entry, skipping invalid ones and repeats, up to maxHosts.
    explicit SafariHostPolicy(const QStringList &entries);
    // The user's text split at line breaks, commas, semicolons, spaces and tabs.
    static SafariHostPolicy parse(QStringView text);
    // One entry without scheme, user, port, path, wildcard, outer dots or one leading "www.";
    // none when that is not a valid host.
    static std::optional<QString> normalizeHost(QStringView entry);
    // The lower-case host of an http or https address; none for any other address.
    static std::optional<QString> host(QStringView url);
    // Only the video site and its subdomains take "next".
    static bool supportsNext(QStringView host);

    QString text() const { return hosts.join(u'\n'); }
    bool allowsHost(QStringView host) const;
    bool allowsURL(QStringView url) const;

    friend bool operator==(const SafariHostPolicy &, const SafariHostPolicy &) = default;
};

} // namespace orvi

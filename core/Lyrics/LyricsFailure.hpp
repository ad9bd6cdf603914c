#pragma once

// Why a lyrics lookup failed, with the text the user reads and the short one diagnostics show.

#include "core/LRCLIB/URLError.hpp"

#include <QString>

namespace orvi {

struct LyricsFailure {
    enum class Kind { serverError, other, offline, timeout, rateLimited, decoding };

    Kind kind = Kind::other;
    int status = 0; // serverError
    QString text = {}; // other

    static LyricsFailure serverError(int status) { return {Kind::serverError, status, {}}; }
    static LyricsFailure other(QString text) { return {Kind::other, 0, std::move(text)}; }
    static LyricsFailure offline() { return {Kind::offline}; }
    static LyricsFailure timeout() { return {Kind::timeout}; }
    static LyricsFailure rateLimited() { return {Kind::rateLimited}; }
    static LyricsFailure decoding() { return {Kind::decoding}; }
    // What a cancelled lookup reports; never shown.
    static LyricsFailure cancelled() { return other(QStringLiteral("cancelada")); }

    static LyricsFailure classify(const LyricsClientError &error);

    QString userMessage() const;
    QString diagnosticText() const;
    // Server errors 500–599, time-outs and rate limits: worth asking again later.
    bool isServerSide() const;

    friend bool operator==(const LyricsFailure &, const LyricsFailure &) = default;
};

} // namespace orvi

// Evaluation time per expression over a fixed corpus: prints the median, in microseconds, of
// the mean time of each expression. The calculator evaluates on every keystroke.

#include "core/Calculator/CalculatorEngine.hpp"

#include <QList>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// "{n}" stands for a small whole number, so each template gives several expressions.
const QStringList templates {
    u"{n} + {n}"_s,
    u"3 * ({n} + 5)"_s,
    u"{n},5 * 2 - 1"_s,
    u"1.234.567,89 + {n}"_s,
    u"1,234.5 * {n}"_s,
    u"{n}0 + 15%"_s,
    u"{n}0 - 15%"_s,
    u"15% de {n}40"_s,
    u"{n}% + 5"_s,
    u"(15%) de 3{n}0"_s,
    u"{n} km em milhas"_s,
    u"{n}2 F em C"_s,
    u"{n},5 GB em MB"_s,
    u"1 GiB em MB"_s,
    u"{n} C em K"_s,
    u"{n} mi em km"_s,
    u"{n}h30 + 45min"_s,
    u"{n}h30 em min"_s,
    u"{n}min30s"_s,
    u"100 km / {n} h"_s,
    u"60 km/h * {n} h"_s,
    u"1 km + {n}00 m"_s,
    u"5 km para milhas"_s,
    u"{n} km -> m"_s,
    u"sqrt(144) + pi"_s,
    u"round({n},23456; 2)"_s,
    u"pow(2; {n}0)"_s,
    u"sqrt(pow(3; 2) + pow({n}; 2))"_s,
    u"floor(29%) + ceil({n},2)"_s,
    u"abs(-{n} C)"_s,
    u"-2^{n}"_s,
    u"2^3^{n}"_s,
    u"((({n} + 1) * 2) / 3)"_s,
    u"1/{n}"_s,
    u"{n}0^20"_s,
    u"1 / {n}0^12"_s,
    u"0 * -{n}"_s,
    u"2 + {n})"_s,
    u"{n} km + 3"_s,
    u"10 reais + {n}"_s,
    u"Quilômetros em {n} m"_s,
    u"{n}0 Celsius em fahrenheit"_s,
};

QList<QString> corpus()
{
    QList<QString> out;
    for (const QString &t : templates)
        for (int n = 1; n <= 5; ++n)
            out.append(QString(t).replace(u"{n}"_s, QString::number(n)));
    return out;
}
} // namespace

int main()
{
    const QList<QString> expressions = corpus();
    constexpr int rounds = 400;
    QList<double> micros;
    int values = 0;
    int sink = 0;
    for (const QString &expression : expressions) {
        // One untimed call per expression counts how many give a value and keeps that first call
        // out of the timing.
        values += CalculatorEngine::evaluate(expression).isValue() ? 1 : 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i)
            sink += int(CalculatorEngine::evaluate(expression).kind);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        // Each expression contributes its mean time over the 400 rounds, in microseconds.
        micros.append(spent.count() / rounds);
    }
    std::sort(micros.begin(), micros.end());
    // After the sort, index size/2 is the median and size*9/10 the 90th percentile. With 210
    // entries, these are indices 105 and 189.
    std::printf("calculator: %lld expressions (%d values), median %.3f us per evaluation (p90 %.3f us)\n",
        static_cast<long long>(micros.size()), values, micros[micros.size() / 2],
        micros[micros.size() * 9 / 10]);
    // The exit code depends on sink only so that its value is used.
    return sink < 0 ? 1 : 0;
}

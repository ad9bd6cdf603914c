/*
 * Turns a settings-file problem into Portuguese text: a one-line log entry for every kind, and a
 * notice title and body for the kinds found while loading. Write failures get empty notice
 * strings. Each function switches on the kind and reads only the field that kind fills.
 */
#include "core/Settings/SettingsFileProblem.hpp"

#include "core/Text/NumberText.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Shared ending of the unreadable and too-large notices, and of the corrupt notice when the file
// could not be set aside.
const QString keptDefaults = u"O Orvi está usando os ajustes padrão e não vai gravar nada no arquivo "
                             u"até conseguir lê-lo. Detalhes em Copiar diagnóstico."_s;
}

QString SettingsFileProblem::logText() const
{
    switch (kind) {
    case Kind::unreadable:
        return u"preferências ilegíveis (%1); usando os padrões, nada será gravado"_s.arg(reason);
    case Kind::tooLarge:
        return u"preferências grandes demais (%1 bytes); arquivo mantido, nada será gravado"_s.arg(size);
    case Kind::corrupt:
        // An empty file name means the corrupt file was not set aside.
        return fileName.isEmpty()
            ? u"preferências corrompidas; não foi possível separar o arquivo, nada será gravado"_s
            : u"preferências corrompidas; arquivo separado em "_s + fileName;
    case Kind::writeFailed:
        return u"falha ao gravar preferências: "_s + reason;
    }
    // Reached only for a kind value outside the enum's listed cases.
    return {};
}

QString SettingsFileProblem::noticeTitle() const
{
    switch (kind) {
    case Kind::unreadable:
    case Kind::tooLarge:
        return u"Não consegui ler suas preferências"_s;
    case Kind::corrupt:
        return u"Suas preferências estavam corrompidas"_s;
    case Kind::writeFailed:
        return {};
    }
    return {};
}

QString SettingsFileProblem::noticeText() const
{
    switch (kind) {
    case Kind::unreadable:
        return keptDefaults;
    case Kind::tooLarge:
        // The size is shown in units of 2^20 bytes with one decimal: 1572864 bytes divides to 1.5.
        return u"O arquivo tem %1 MB, mais que o limite de 1 MB. "_s.arg(
                   NumberText::formatDecimalComma(double(size) / (1 << 20), 1))
            + keptDefaults;
    case Kind::corrupt:
        return fileName.isEmpty()
            ? keptDefaults
            : u"Guardei uma cópia como %1, ao lado do arquivo, e o Orvi começou com os ajustes padrão."_s.arg(
                fileName);
    case Kind::writeFailed:
        return {};
    }
    return {};
}

} // namespace orvi

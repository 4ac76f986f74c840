#pragma once
// A grid exported as the user does it: the button pressed, the question
// answered yes, the file given; the workbook's cells read back, "" when no
// file was written; or its group rows with their bold. And the check that
// a text holds every expected piece.

#include "lib/interfaccia/messaggi.h"
#include "platform/ui/scripted_services.h"
#include "support/cartella_excel.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>

#include <functional>
#include <initializer_list>

namespace vorn::test {

inline QString Esporta_e_leggi(ui::ScriptedServices &servizi, QAbstractButton *pulsante, const QString &file)
{
    servizi.prompts.answers = {Si};
    servizi.files.answers = {file};
    pulsante->click();
    pump();
    return QFile::exists(file) ? Celle_cartella_excel(file) : QString();
}

// A grid exported by esporta (a key, a click) into file, the dialog's
// filter chosen by its extension: the group texts of its first two columns
// as Testi_grassetto_excel gives them without the rows; the messages shown
// instead when there were any or no file was written.
inline QStringList Gruppi_esportati(ui::ScriptedServices &servizi, const QString &file,
                                    const std::function<void()> &esporta)
{
    servizi.files.answers = {file};
    servizi.files.filters = {file.endsWith(QLatin1String(".xls")) ? 2 : 1};
    esporta();
    pump();
    if (!servizi.prompts.calls.empty() || !QFile::exists(file))
        return QStringList{QStringLiteral("MESSAGGI:")} + servizi.prompts.texts();
    return Testi_grassetto_excel(file, 2, false).split(QLatin1Char('\n'));
}

inline void Contiene_tutti(const QString &testo, std::initializer_list<const char *> attesi)
{
    for (const char *atteso : attesi)
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

} // namespace vorn::test

#pragma once
// A grid exported as the user does it: the button pressed, the question
// answered yes, the file given; the workbook's cells read back, "" when no
// file was written. And the check that a text holds every expected piece.

#include "lib/interfaccia/messaggi.h"
#include "platform/ui/scripted_services.h"
#include "support/cartella_excel.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>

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

inline void Contiene_tutti(const QString &testo, std::initializer_list<const char *> attesi)
{
    for (const char *atteso : attesi)
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

} // namespace vorn::test

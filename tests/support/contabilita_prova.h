#pragma once
// The accounting program's tables as our tests hold them, made here once
// for every test that needs them: its catalogue TAB2 (TABM2's layout, so it
// lists the tables the two programs share, SCADENZE and PIACON among them)
// and its causal table CAUSALI (the record number is the causal code) with
// the fields this program reads (the collection causals' filter among them). The program only reads them.

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <filesystem>

namespace vorn::test {

// TAB2 beside TABM2, as a copy of it.
inline void Crea_catalogo_contabilita()
{
    const QString cartella = Cerca_cartella_file(QStringLiteral("TABM2.DBF"));
    ASSERT_FALSE(cartella.isEmpty());
    const QString tab2 = cartella + QStringLiteral("/TAB2.DBF");
    if (!QFile::exists(tab2))
        std::filesystem::copy_file((cartella + QStringLiteral("/TABM2.DBF")).toStdString(), tab2.toStdString());
}

// CAUSALI.DBF created in cartella and opened shared in causali.
inline void Crea_causali_contabili(Tabella &causali, const QString &cartella)
{
    ASSERT_TRUE(Crea_tabella_lavoro(causali, {.cartella = cartella,
                                              .file = QStringLiteral("CAUSALI.DBF"),
                                              .nomi = {"CA_DESCRIZ", "CA_TIPO", "CA_DAREAVE", "CA_REGIVA", "CA_PAGIVA",
                                                       "CA_MCDARE", "CA_SSDARE", "CA_CAUEC"},
                                              .tipi = {'C', 'C', 'N', 'N', 'N', 'N', 'N', 'N'},
                                              .larghezze = {40, 1, 1, 1, 1, 4, 4, 1},
                                              .decimali = {0, 0, 0, 0, 0, 0, 0, 0}}));
    ASSERT_TRUE(Apri_file_tabella(causali, false, QStringLiteral("CAUSALI.DBF"), {}, cartella, false));
}

} // namespace vorn::test

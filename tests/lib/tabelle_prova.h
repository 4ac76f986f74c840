#pragma once
// Small fixture records for the document-rule tests: a table of the test
// area opened through the catalogue, and appends of field/value rows.

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

namespace vorn::test {

// Owned rows: a braced list kept in a variable or a case table outlives
// its full expression only as a vector.
using Valori = std::vector<std::pair<const char *, QVariant>>;

inline void apriTabella(Tabella &t, const QString &nome)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    t.Imposta_nome(nome);
    ASSERT_TRUE(Apri_archivi(false, {&t}, {nome}, catalogo, true)) << nome.toStdString();
}

// A work table in Area_comune_2 with the fields given, opened exclusive.
inline void creaTabellaLavoro(Tabella &t, const QString &file, const QStringList &nomi, const std::vector<char> &tipi,
                              const std::vector<int> &larghezze, const std::vector<int> &decimali)
{
    ASSERT_TRUE(Crea_tabella_lavoro(t, {.cartella = Sessione_corrente().Area_comune_2,
                                        .file = file,
                                        .nomi = nomi,
                                        .tipi = tipi,
                                        .larghezze = larghezze,
                                        .decimali = decimali}));
    ASSERT_TRUE(Apri_file_tabella(t, true, file, {}, Sessione_corrente().Area_comune_2, true));
}

inline uint32_t aggiungi(Tabella &t, Valori valori)
{
    t.AppendBlank();
    for (const auto &[campo, v] : valori) {
        if (v.typeId() == QMetaType::QString)
            t.ReplaceString(campo, v.toString());
        else if (v.typeId() == QMetaType::QDate)
            t.ReplaceDate(campo, v.toDate());
        else
            t.ReplaceDouble(campo, v.toDouble());
    }
    t.Commit();
    t.Unlock(0);
    return t.RecNo();
}

// The records of a table not marked deleted.
inline int Record_vivi(Tabella &t)
{
    t.Refresh();
    int n = 0;
    for (uint32_t r = 1; r <= t.RecCount(); ++r) {
        t.Go(r);
        n += t.IsDeleted() ? 0 : 1;
    }
    return n;
}

inline void modifica(Tabella &t, uint32_t rec, Valori valori)
{
    t.Go(rec);
    for (const auto &[campo, v] : valori) {
        if (v.typeId() == QMetaType::QString)
            t.ReplaceString(campo, v.toString());
        else if (v.typeId() == QMetaType::QDate)
            t.ReplaceDate(campo, v.toDate());
        else
            t.ReplaceDouble(campo, v.toDouble());
    }
    t.Commit();
}

// The values written into the first record of a catalogue table (one
// appended when it has none), such as the company record or TAB_MAG.
inline void primoRecord(const QString &nome, Valori valori)
{
    Tabella t;
    apriTabella(t, nome);
    t.GoTop();
    if (t.Eof())
        aggiungi(t, std::move(valori));
    else
        modifica(t, t.RecNo(), std::move(valori));
    t.Unlock(0);
}

} // namespace vorn::test

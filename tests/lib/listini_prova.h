#pragma once
// The tables the price-lists window reads, opened in the test area, and the
// arguments a document line passes over them.

#include "lib/tabelle_prova.h"

#include "lib/documenti/base/listini_articolo.h"

namespace vorn::test {

struct Tabelle_listini
{
    void apri_tabelle()
    {
        for (auto [t, nome] : {std::pair{&articoli, "ARTICOLI"},
                               {&listini, "LISTINI"},
                               {&classi, "TAB_CLS"},
                               {&agenti, "AGENTI"},
                               {&magazzino, "TAB_MAG"},
                               {&iva, "TAB_IVA"},
                               {&causali, "CAUSAMAG"},
                               {&fatmov, "FATMOV"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(magazzino, {{"SCORPORO", "N"}});
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
        fattura = aggiungi(causali, {{"TIPO", "F"}});
        nota_credito = aggiungi(causali, {{"TIPO", "N"}});
    }
    Parametri_listini parametri(uint32_t rec)
    {
        Parametri_listini p;
        p.articoli = &articoli;
        p.listini = &listini;
        p.classi = &classi;
        p.agenti = &agenti;
        p.magazzino = &magazzino;
        p.iva = &iva;
        p.causali = &causali;
        p.record_articolo = rec;
        return p;
    }
    // An invoice line of the article to customer 1201/ssss.
    void vendita(Tabella &t, const QDate &data, double prezzo, uint32_t causale, int ssss = 1,
                 const char *articolo = "A1")
    {
        aggiungi(t, {{"DATA", data},
                     {"CODCAUSA", double(causale)},
                     {"MMCC", 1201},
                     {"SSSS", double(ssss)},
                     {"TIPO", "A"},
                     {"ARTICOLO", articolo},
                     {"PREZZO", prezzo},
                     {"SCONTO1", 5},
                     {"SCONTO2", 2},
                     {"SCONTOLIST", 1}});
    }

    Tabella articoli, listini, classi, agenti, magazzino, iva, causali, fatmov;
    uint32_t fattura = 0, nota_credito = 0;
};

} // namespace vorn::test

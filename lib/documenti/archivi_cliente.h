#pragma once
// The archives customer orders and quotes both open, with the pricing
// engine over them; each document's Impl derives from it and adds its own.

#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/ordini_prezzi.h"

#include <vector>

namespace vorn {

class Archivi_cliente : public Archivi_documento
{
public:
    using Archivi_documento::Archivi_documento;

    Tabella agenti{QStringLiteral("AGENTI")}, artagg{QStringLiteral("ARTAGG")}, articoli{QStringLiteral("ARTICOLI")},
        artnote{QStringLiteral("ARTNOTE")}, arttra{QStringLiteral("ARTTRA")}, artvar{QStringLiteral("ARTVAR")},
        causamag{QStringLiteral("CAUSAMAG")}, clidesti{QStringLiteral("CLIDESTI")}, clienti{QStringLiteral("CLIENTI")},
        clstofat{QStringLiteral("CLSTOFAT")}, condgru{QStringLiteral("CONDGRU")}, condpag{QStringLiteral("CONDPAG")},
        condvend{QStringLiteral("CONDVEND")}, ditta{QStringLiteral("DITTA")}, fasceor{QStringLiteral("FASCEOR")},
        fascepr{QStringLiteral("FASCEPR")}, fatest{QStringLiteral("FATEST")}, listini{QStringLiteral("LISTINI")},
        mezzi{QStringLiteral("MEZZI")}, preventi{QStringLiteral("PREVENTI")}, tab_agg{QStringLiteral("TAB_AGG")},
        tab_cls{QStringLiteral("TAB_CLS")}, tab_dep{QStringLiteral("TAB_DEP")}, tab_iva{QStringLiteral("TAB_IVA")},
        tab_mag{QStringLiteral("TAB_MAG")};
    Prezzi_ordine prezzi{{articoli, listini, mezzi, artvar, clienti, clidesti, agenti, condvend, condgru, tab_cls,
                          fasceor, fascepr, tab_iva, tab_mag}};
    int numero_annunciato = 0;

    // The shared archives followed by the document's own.
    std::vector<Tabella *> tabelle() override;
    virtual std::vector<Tabella *> tabelle_proprie() = 0;

    Tabella &tabellaArticoli(const QString &tipo) { return tipo == u"M" ? mezzi : tipo == u"V" ? artvar : articoli; }
    // The record of an "A", "V" or "M" code; 0 when blank or unknown.
    uint32_t cercaCodice(const QString &tipo, const QString &codice);
};

// The save and deletion release their locks at the end; a loaded document
// still on screen takes its header's lock back (record 0: nothing to hold).
struct Tenuta_testata_cliente
{
    Tabella &testate;
    uint32_t record;
    ~Tenuta_testata_cliente()
    {
        if (record > 0 && testate.IsOpen() && !testate.Locked(record))
            testate.Rlock(record);
    }
};

} // namespace vorn

#pragma once
// The archives every customer document opens besides its own: the causals,
// the articles and vehicles, the customer and its master data, the pricing
// tables. The families derive from it and add their own; each lists its
// archives in tabelle(), in the order it opens and locks them.

#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/ordini_prezzi.h"

namespace vorn {

struct Archivi_documento_cliente : Archivi_documento
{
    using Archivi_documento::Archivi_documento;

    Tabella agenti{QStringLiteral("AGENTI")}, articoli{QStringLiteral("ARTICOLI")}, artvar{QStringLiteral("ARTVAR")},
        causamag{QStringLiteral("CAUSAMAG")}, clidesti{QStringLiteral("CLIDESTI")}, clienti{QStringLiteral("CLIENTI")},
        condpag{QStringLiteral("CONDPAG")}, ditta{QStringLiteral("DITTA")}, listini{QStringLiteral("LISTINI")},
        mezzi{QStringLiteral("MEZZI")}, tab_agg{QStringLiteral("TAB_AGG")}, tab_cls{QStringLiteral("TAB_CLS")},
        tab_dep{QStringLiteral("TAB_DEP")}, tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")};
    // The pricing of article lines: sales and group conditions, bands.
    Tabella condvend{QStringLiteral("CONDVEND")}, condgru{QStringLiteral("CONDGRU")},
        fasceor{QStringLiteral("FASCEOR")}, fascepr{QStringLiteral("FASCEPR")};

    // The table of an "A", "V" or "M" code.
    Tabella &tabellaArticoli(const QString &tipo) { return tipo == u"M" ? mezzi : tipo == u"V" ? artvar : articoli; }
    // The record of an "A", "V" or "M" code, left current; 0 when blank or
    // unknown.
    uint32_t cercaCodice(const QString &tipo, const QString &codice);

    // The customer documents' pricing engine on these tables, with the
    // TAB_MAG the caller gives (read again or as it stands).
    Tabelle_prezzi Prezzi_cliente(Tabella &magazzino)
    {
        return {articoli, listini, mezzi,   artvar,  clienti, clidesti, agenti,
                condvend, condgru, tab_cls, fasceor, fascepr, tab_iva,  magazzino};
    }
};

// The sales documents' (invoices, transport documents): the carriers, the
// vehicles' plates, the fidelity cards and the packaging.
struct Archivi_vendita : Archivi_documento_cliente
{
    using Archivi_documento_cliente::Archivi_documento_cliente;

    Tabella mezzitel{QStringLiteral("MEZZITEL")}, vettori{QStringLiteral("VETTORI")},
        clicard{QStringLiteral("CLICARD")}, imballi{QStringLiteral("IMBALLI")}, imbcli{QStringLiteral("IMBCLI")};
};

} // namespace vorn

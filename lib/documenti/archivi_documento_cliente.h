#pragma once
// The archives a customer sales document (invoice, transport document)
// opens besides its own: the causals, the articles and vehicles, the
// customer and its master data, the pricing and the packaging. A class's
// Impl derives from it, adds its own and lists them all in tabelle().

#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/ordini_prezzi.h"

namespace vorn {

struct Archivi_documento_cliente : Archivi_documento
{
    using Archivi_documento::Archivi_documento;

    Tabella causamag{QStringLiteral("CAUSAMAG")}, articoli{QStringLiteral("ARTICOLI")}, mezzi{QStringLiteral("MEZZI")},
        mezzitel{QStringLiteral("MEZZITEL")}, artvar{QStringLiteral("ARTVAR")}, tab_mag{QStringLiteral("TAB_MAG")},
        tab_iva{QStringLiteral("TAB_IVA")}, clienti{QStringLiteral("CLIENTI")}, condpag{QStringLiteral("CONDPAG")},
        agenti{QStringLiteral("AGENTI")}, vettori{QStringLiteral("VETTORI")}, listini{QStringLiteral("LISTINI")},
        tab_cls{QStringLiteral("TAB_CLS")}, tab_agg{QStringLiteral("TAB_AGG")}, ditta{QStringLiteral("DITTA")},
        tab_dep{QStringLiteral("TAB_DEP")}, clidesti{QStringLiteral("CLIDESTI")}, clicard{QStringLiteral("CLICARD")};
    // The pricing of article lines (sales and group conditions, bands) and
    // the packaging.
    Tabella condvend{QStringLiteral("CONDVEND")}, condgru{QStringLiteral("CONDGRU")},
        fasceor{QStringLiteral("FASCEOR")}, fascepr{QStringLiteral("FASCEPR")}, imballi{QStringLiteral("IMBALLI")},
        imbcli{QStringLiteral("IMBCLI")};

    // The table of an "A", "V" or "M" code and the SetOrder(1) record of one
    // (0 when blank or missing).
    Tabella &tabellaArticoli(const QString &tipo) { return tipo == u"M" ? mezzi : tipo == u"V" ? artvar : articoli; }
    uint32_t cercaCodice(const QString &tipo, const QString &codice)
    {
        return Record_codice(tabellaArticoli(tipo), codice);
    }

    // The customer documents' pricing engine on these tables, with the
    // TAB_MAG the caller gives (read again or as it stands).
    Tabelle_prezzi Prezzi_cliente(Tabella &magazzino)
    {
        return {articoli, listini, mezzi,   artvar,  clienti, clidesti, agenti,
                condvend, condgru, tab_cls, fasceor, fascepr, tab_iva,  magazzino};
    }
};

} // namespace vorn

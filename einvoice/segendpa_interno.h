#pragma once
// Inside TFM_SEGENDPA: the tables and work table it holds, the row states
// of _FATELE and the helpers its three files share.

#include "einvoice/u_segendpa.h"

#include "lib/archivi/archivi.h"
#include "platform/report/report.h"
#include "platform/xml/xml_reader.h"

namespace vorn {

// Row states in order of precedence (the index names the refusal text).
enum class Stato_riga { Inviata, Errore_archivio, Da_generare, File_mancante, Diverso, Errore_cliente, Inviabile };
Stato_riga Stato_riga_fatele(const Tabella &f);

// The issued XML file of a row ("" when the folder is unknown).
QString File_xml_riga(const Tabella &f, const QString &trasmittente);
// The e-invoice period test of the customer checks at a date.
bool In_periodo_fatture_elettroniche(const QDate &data);
// The file of that name in the folder, without regard to case; "" if none.
QString Trova_file_senza_maiuscole(const QString &cartella, const QString &nome);
// The kind of send as the user reads it, with the number of files it
// makes (file < 0: not known yet, "più").
QString Testo_tipo_invio(int tipo, int file = -1);
void Imposta_griglia_lista(TFM_SEGENDPA &f);

struct TFM_SEGENDPA::Stato
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, artvar{QStringLiteral("ARTVAR")}, bolle{QStringLiteral("BOLLE")},
        causamag{QStringLiteral("CAUSAMAG")}, clienti{QStringLiteral("CLIENTI")}, condpag{QStringLiteral("CONDPAG")},
        ditta{QStringLiteral("DITTA")}, fatalt{QStringLiteral("FATALT")}, fatmov{QStringLiteral("FATMOV")},
        fatture{QStringLiteral("FATTURE")}, tab_aut{QStringLiteral("TAB_AUT")}, tab_iva{QStringLiteral("TAB_IVA")},
        tab_mag{QStringLiteral("TAB_MAG")}, totfat{QStringLiteral("TOTFAT")}, catalogo{QStringLiteral("TABM2")},
        fatele{QStringLiteral("_FATELE")};
    Ditta_xml ditta_xml;
    xml::SchemaValidator schema; // read at each verification pass
    QString errore_schema;       // why it could not be read
    report::Report riepilogo;
    bool modello = false;

    bool apri();
    void chiudi();
    void svuota();
    QString codice_trasmittente();
    void estremi_date(QDate &prima, QDate &ultima);
    void istantanea_ditta();
    // Rows copied; -1 abandoned or failed (shown).
    int seleziona(TFM_SEGENDPA &f, const QDate &inizio, const QDate &fine);
    bool verifica(TFM_SEGENDPA &f);
    void dettagli(TFM_SEGENDPA &f);
    bool libera_sigla(uint32_t fattura);
};

} // namespace vorn

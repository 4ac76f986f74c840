/*
 * Writes the outside files of one stored invoice, and finds and repairs the invoices that lack
 * their XML. The generator opens the tables, turns the invoice's own fields into record numbers
 * for the customer, the extra data and the destination, and hands those with borrowed table
 * pointers to the XML writer and then the EDI writer. The scan returns plain values and leaves the
 * tables as they are; the start-up recovery shows that list and, once confirmed, runs the
 * generator on each entry.
 */
#include "einvoice/file_fattura.h"

#include "einvoice/fattura_edi.h"
#include "einvoice/fattura_xml.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace vorn {

// An empty field in the result means that file was not written, and the two fields are
// independent: EDI can be produced when the XML is skipped or stopped. If the tables do not open
// or the customer is not found, both stay empty.
File_fattura Genera_file_fattura(uint32_t record_fattura, const QString &tipo_documento, int modo_ean,
                                 int senza_software_house, bool con_xml, const Totali_fattura *totali,
                                 Avanzamento *avanzamento, bool con_edi, bool variazione)
{
    File_fattura esito;
    // The order is a contract: the code below picks tables by position, such as t[5] for TAB_IVA,
    // t[13] for BOLLE and t[14] for TAB_AGG. Add a name at the end, or renumber every use.
    static const char *nomi[] = {"DITTA",   "CLIENTI", "FATTURE", "FATALT",   "FATMOV",   "TAB_IVA", "TOTFAT", "ARTVAR",
                                 "TAB_AUT", "TAB_TPA", "CONDPAG", "ARTICOLI", "CLIDESTI", "BOLLE",   "TAB_AGG"};
    // Owns the tables until the function returns. Each sits behind its own pointer, so growth of
    // the vector does not move it and the raw pointers in tabelle and in the argument structs stay
    // valid.
    std::vector<std::unique_ptr<Tabella>> t;
    std::vector<Tabella *> tabelle;
    QStringList elenco;
    for (const char *n : nomi) {
        t.push_back(std::make_unique<Tabella>(QString::fromLatin1(n)));
        tabelle.push_back(t.back().get());
        elenco << QString::fromLatin1(n);
    }
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, tabelle, elenco, catalogo, true))
        return esito;
    Tabella &ditta = *t[0], &clienti = *t[1], &fatture = *t[2], &fatalt = *t[3], &fatmov = *t[4];
    fatture.Go(record_fattura);
    const int numero = fatture.GetInteger("NUMERO"), causale = fatture.GetInteger("CODCAUSA");
    const int mmcc = fatture.GetInteger("MMCC"), ssss = fatture.GetInteger("SSSS");
    const QDate data = fatture.GetDate("DATA");
    const QString kind = fatture.GetTrimString("TIPO_CAUSA").toUpper();
    // Search key of FATALT: number, date, causal, in that order. A date of 5 March 2024 goes in as
    // 20240305. Without a match the record number stays 0 and the work goes on.
    const QString chiave =
        Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")) + Numero_con_spazi(causale, 3);
    clienti.SetOrder(1);
    const uint32_t cliente = clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) ? clienti.RecNo() : 0;
    fatalt.SetOrder(1);
    const uint32_t extra = fatalt.Seek(chiave) ? fatalt.RecNo() : 0;
    // The delivery destination the invoice names, among the customer's.
    uint32_t destinazione = 0;
    Tabella &clidesti = *t[12];
    const QString dest = fatture.GetTrimString("DESTINATAR");
    clidesti.SetOrder(1);
    // Seek lands on the customer's destinations and the loop walks them until the customer code
    // changes. Name and address must both match, ignoring case, so two destinations with the same
    // name are told apart by address. The first match wins; an empty DESTINATAR skips the search
    // and leaves 0.
    for (bool ok = !dest.isEmpty() && clidesti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
         ok && !clidesti.Eof() && clidesti.GetInteger("MMCC") == mmcc && clidesti.GetInteger("SSSS") == ssss;
         clidesti.Skip())
        if (clidesti.GetTrimString("DESTI_CONS").compare(dest, Qt::CaseInsensitive) == 0 &&
            clidesti.GetTrimString("INDIR_CONS").compare(fatture.GetTrimString("CONS_INDIR"), Qt::CaseInsensitive) ==
                0) {
            destinazione = clidesti.RecNo();
            break;
        }
    if (cliente == 0)
        return esito;

    // These two cases drop the XML only. A causal of type XXXX can still get an EDI file below,
    // while kind L is also absent from the EDI list.
    con_xml = con_xml && kind != QLatin1String("L") && tipo_documento.trimmed().toUpper() != QLatin1String("XXXX");
    const QString cartella_xml = con_xml ? Cartella_documenti_xml(data, false) : QString();
    // A month folder that could not be made was told already.
    const bool cartella_mancata = cartella_xml.isEmpty() && !Identificativo_cartella_ditta().isEmpty() &&
                                  QFileInfo(Cartella_senza_separatore(Sessione_corrente().Area_xmlpdf)).isDir();
    if (con_xml && !cartella_mancata) {
        Archivi_fattura_xml a;
        a.ditta = &ditta;
        a.clienti = &clienti;
        a.fatture = &fatture;
        a.fatalt = &fatalt;
        a.fatmov = &fatmov;
        a.tab_iva = t[5].get();
        a.totfat = t[6].get();
        a.artvar = t[7].get();
        a.tab_aut = t[8].get();
        a.tab_tpa = t[9].get();
        a.condpag = t[10].get();
        a.articoli = t[11].get();
        a.clidesti = &clidesti;
        a.tab_agg = t[14].get();
        a.record_cliente = cliente;
        a.record_fattura = record_fattura;
        a.record_fatalt = extra;
        a.record_destinazione = destinazione;
        a.cartella_xml = cartella_xml;
        a.tipo_documento = tipo_documento.trimmed().toUpper();
        a.modo_ean = modo_ean;
        a.senza_software_house = senza_software_house;
        a.avanzamento = avanzamento;
        esito.progressivo = Genera_xml_fattura_elettronica(a);
    }
    static const QStringList edi = {QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("R"),
                                    QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("N")};
    // Three conditions must hold together: the caller wants EDI, the kind is in the list, and EDI
    // is active for this customer code.
    if (con_edi && edi.contains(kind) && Edi_attivo(mmcc, ssss)) {
        Archivi_fattura_edi e;
        e.ditta = &ditta;
        e.clienti = &clienti;
        e.fatture = &fatture;
        e.fatmov = &fatmov;
        e.tab_iva = t[5].get();
        e.totfat = t[6].get();
        e.condpag = t[10].get();
        e.articoli = t[11].get();
        e.clidesti = &clidesti;
        e.bolle = t[13].get();
        e.tab_agg = t[14].get();
        e.record_cliente = cliente;
        e.record_fattura = record_fattura;
        e.record_destinazione = destinazione;
        e.totali_salvataggio = totali;
        e.variazione = variazione;
        esito.file_edi = Genera_file_edi_fattura(e);
    }
    return esito;
}

// Walks FATTURE by record number, so the list follows storage order rather than invoice number or
// date.
std::vector<Fattura_senza_xml> Fatture_senza_file_xml()
{
    std::vector<Fattura_senza_xml> elenco;
    const QString area = Cartella_senza_separatore(Sessione_corrente().Area_xmlpdf);
    if (area.isEmpty() || !QFileInfo(area).isDir())
        return elenco;
    Tabella fatture(QStringLiteral("FATTURE")), causali(QStringLiteral("CAUSAMAG")), ditta(QStringLiteral("DITTA"));
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&fatture, &causali, &ditta}, {}, catalogo, false))
        return elenco;
    for (uint32_t r = 1; r <= fatture.RecCount(); ++r) {
        fatture.Go(r);
        if (fatture.IsDeleted() || fatture.GetInteger("INVIATA") == 1 ||
            fatture.GetTrimString("TIPO_CAUSA").toUpper() == u"L")
            continue;
        const int causale = fatture.GetInteger("CODCAUSA");
        QString tipo;
        // The causal code is itself the record number in CAUSAMAG. Testing for at least 1 first
        // keeps a negative code from becoming a huge unsigned one. With 30 records, codes 0 and 31
        // leave the type empty, and the invoice can still be listed.
        if (causale >= 1 && uint32_t(causale) <= causali.RecCount()) {
            causali.Go(uint32_t(causale));
            tipo = causali.GetTrimString("TIPOCAU").toUpper();
        }
        if (tipo == u"XXXX")
            continue;
        const QDate data = fatture.GetDate("DATA");
        const QString file_pa = fatture.GetTrimString("FILE_PA");
        // An invoice is passed over only if it has a FILE_PA and that file is found in the folder
        // for its date. An empty FILE_PA lists it without a look at the disk.
        if (!file_pa.isEmpty() &&
            !File_in_cartella(Cartella_documenti_xml(data, true), Nome_file_xml_fattura(ditta, file_pa)).isEmpty())
            continue;
        elenco.push_back({r, fatture.GetInteger("NUMERO"), data, fatture.GetTrimString("SEZIONALE"), tipo});
    }
    return elenco;
}

int Recupera_file_xml_mancanti()
{
    const std::vector<Fattura_senza_xml> elenco = Fatture_senza_file_xml();
    if (elenco.empty())
        return 0;
    // Limits the names shown, not the work: with 20 invoices the message gives the total 20, names
    // 15 and ends with dots, and a Yes processes all 20.
    constexpr size_t kNominate = 15;
    QString testo = QStringLiteral("ATTENZIONE !\n\nFatture senza il file XML della Fattura Elettronica : ") +
                    QString::number(elenco.size()) + QStringLiteral("\n");
    for (size_t i = 0; i < elenco.size() && i < kNominate; ++i) {
        const Fattura_senza_xml &f = elenco[i];
        testo += QStringLiteral("\nFattura n° ") + QString::number(f.numero) +
                 (f.sezionale.isEmpty() ? QString() : QLatin1Char('/') + f.sezionale) + QStringLiteral(" del ") +
                 Data_testo(f.data);
    }
    if (elenco.size() > kNominate)
        testo += QStringLiteral("\n...");
    testo += QStringLiteral("\n\nGenerare ora i file XML ?");
    constexpr int kSi = 6;
    if (Chiedi_conferma(testo, QStringLiteral(" Fattura Elettronica "), 292) != kSi)
        return 0;
    int scritti = 0;
    // A failed invoice does not stop the others. The defaults leave EDI on, so an EDI file may be
    // written too, but only a non-empty XML code is counted.
    for (const Fattura_senza_xml &f : elenco)
        if (!Genera_file_fattura(f.record, f.tipo_documento).progressivo.isEmpty())
            ++scritti;
    return scritti;
}

} // namespace vorn

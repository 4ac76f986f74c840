/*
 * Loads, prices, totals, checks, posts and deletes a stock movement, kept as a header plus lines
 * in the _MOVDET work buffer. Applica_causale fixes the partner, line kinds and options that the
 * other steps read; entry keeps line amounts and running totals in step, and Riepilogo rebuilds
 * them with the VAT slots. Salva checks, takes the locks, reads shared facts again under them and
 * posts inside one Registrazione bracket. Stored lines are reversed from their MOVDET records
 * before new versions are applied, so saving and deleting depend on the record numbers, images and
 * stored header values that Carica_record gathers.
 */
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/pagamento_cassa.h"
#include "lib/registrazioni/vendita_banco.h"

#include "lib/liste/conti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/dialoghi_documenti.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/costi.h"
#include "lib/documenti/depositi_clienti.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/base/file_cassa.h"
#include "lib/registrazioni/base/listini_movimento.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/base/totali_fattura.h"
#include "lib/registrazioni/officina_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/registrazioni/schede_officina.h"
#include "lib/registrazioni/scontrino_movimento.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>

namespace vorn {

namespace {

// The fields of the line buffer read and written line after line.
struct Campi_buffer_movimento
{
    FieldRef articolo{"ARTICOLO"};
    FieldRef causale{"CAUSALE"};
    FieldRef codper{"CODPER"};
    FieldRef colore{"COLORE"};
    FieldRef commessa{"COMMESSA"};
    FieldRef costonet{"COSTONET"};
    FieldRef datacos{"DATACOS"};
    FieldRef dataord{"DATAORD"};
    FieldRef data_reg{"DATA_REG"};
    FieldRef desc{"DESC"};
    FieldRef dettaglio{"DETTAGLIO"};
    FieldRef dettanew{"DETTANEW"};
    FieldRef eliminato{"ELIMINATO"};
    FieldRef garanzia{"GARANZIA"};
    FieldRef gruppo{"GRUPPO"};
    FieldRef impiva{"IMPIVA"};
    FieldRef importo{"IMPORTO"};
    FieldRef importonet{"IMPORTONET"};
    FieldRef iva{"IVA"};
    FieldRef lp_importo{"LP_IMPORTO"};
    FieldRef lp_prezzo{"LP_PREZZO"};
    FieldRef mmcc{"MMCC"};
    FieldRef mmcc_merci{"MMCC_MERCI"};
    FieldRef n_registra{"N_REGISTRA"};
    FieldRef nettoiva{"NETTOIVA"};
    FieldRef nlotto{"NLOTTO"};
    FieldRef ordine{"ORDINE"};
    FieldRef preiva{"PREIVA"};
    FieldRef prezzo{"PREZZO"};
    FieldRef punta{"PUNTA"};
    FieldRef qta{"QTA"};
    FieldRef qtapre{"QTAPRE"};
    FieldRef recart{"RECART"};
    FieldRef recartpre{"RECARTPRE"};
    FieldRef recocf{"RECOCF"};
    FieldRef recocfpre{"RECOCFPRE"};
    FieldRef rectel{"RECTEL"};
    FieldRef sconto1{"SCONTO1"};
    FieldRef sconto2{"SCONTO2"};
    FieldRef scontolist{"SCONTOLIST"};
    FieldRef siglaord{"SIGLAORD"};
    FieldRef ssss{"SSSS"};
    FieldRef ssss_merci{"SSSS_MERCI"};
    FieldRef taglia{"TAGLIA"};
    FieldRef telaio{"TELAIO"};
    FieldRef tipo{"TIPO"};
    FieldRef tipocodice{"TIPOCODICE"};
    FieldRef tipoinp{"TIPOINP"};
    FieldRef tipomov{"TIPOMOV"};
    FieldRef tipopre{"TIPOPRE"};
    FieldRef um{"UM"};
};
const Campi_buffer_movimento campi_b;

// The header fields that the data upgrade adds to older MOVMAG tables.
struct Campi_testata_aggiunti_movimento
{
    FieldRef ncard{"NCARD"};
    FieldRef sco_n{"SCO_N"};
    FieldRef sco_d{"SCO_D"};
    FieldRef cfidelity{"CFIDELITY"};
};
const Campi_testata_aggiunti_movimento campi_movmag_aggiunti;

// An account pair of a table, its fields found once per open: one for each
// table the line's account is read from.
struct Campi_conto_movimento
{
    FieldRef mmcc, ssss;
};
// conto_cliente_mov and conto_codice_mov name the same two fields but serve different tables: the
// first is read on CLIENTI, the second on the table of the line's own item. Sharing one pair would
// mix the field positions found for one table with those of another.
const Campi_conto_movimento conto_cliente_mov{FieldRef{"MMCC_RICAV"}, FieldRef{"SSSS_RICAV"}},
    conto_fornitore_mov{FieldRef{"MMCC_COSTI"}, FieldRef{"SSSS_COSTI"}},
    conto_officina_mov{FieldRef{"MMCCOFF"}, FieldRef{"SSSSOFF"}},
    conto_vendite_mov{FieldRef{"MMCC_VEND"}, FieldRef{"SSSS_VEND"}},
    conto_codice_mov{FieldRef{"MMCC_RICAV"}, FieldRef{"SSSS_RICAV"}};

// A typed receipt number that a stored retail sale already has.
QString Testo_scontrino_usato(int movimento, const QDate &data)
{
    return QStringLiteral("ATTENZIONE !\n\nIl n° documento selezionato, relativo alla Vendita al Dettaglio, è "
                          "stato\ngià caricato in archivio.\n\nControllare il Movimento n° ") +
           QString::number(movimento) + QStringLiteral(" del ") + Data_testo(data);
}

const QString Testo_contabilizzato =
    QStringLiteral("ATTENZIONE ! Movimento già contabilizzato. Impossibile effettuare modifiche");
const QString Testo_da_ricaricare =
    QStringLiteral("ATTENZIONE ! Movimento appena memorizzato: ricaricarlo prima di modificarlo o eliminarlo.");
const QString Testo_causale_fissa =
    QStringLiteral("ATTENZIONE ! La Causale di un Movimento memorizzato non è modificabile.");

bool campoSi(const Table &t, const char *campo)
{
    // A field that the table does not have counts as "no", so an option absent from an older
    // CAUSAMAG simply stays off.
    return t.FieldNum(campo) > 0 && t.GetTrimString(campo).toUpper() == u"S";
}

// Units and warranty that move quantities but no value.
bool senzaValore(const QString &um, const QString &garanzia)
{
    // A line with unit SM, OM or IM, or under warranty, still moves its quantity in stock. Its
    // value is taken as 0 in the progressives, and it is left out of the running totals.
    const QString u = um.trimmed().toUpper();
    return u == u"SM" || u == u"OM" || u == u"IM" || garanzia.trimmed().toUpper() == u"S";
}

// Special lines that post nothing to stock, costs or orders.
bool rigaSpeciale(const QString &speciale)
{
    // ".2" is not in this list. The stock steps therefore exclude it with a test of their own,
    // while its order line is still delivered and given back like that of an ordinary line.
    static const QStringList non_merce{QStringLiteral(".1"), QStringLiteral(".3"), QStringLiteral(".4"),
                                       QStringLiteral(".5"), QStringLiteral(".6"), QStringLiteral(".9")};
    return non_merce.contains(speciale);
}

// Value a line gives the stock progressives.
double valoreRiga(const Table &riga, bool buffer, const Sconti_documento &s)
{
    // The order of the tests matters: a line without value gives 0 even when an amount was typed
    // on it. Charges give their stored amount, and other lines are worked out again with the
    // header discounts in s, so a reversal has to pass the stored discounts. TIPOCODICE is a
    // column added to the buffer in Apri, hence read only when buffer is true.
    if (senzaValore(riga.GetString("UM"), riga.GetString("GARANZIA")))
        return 0;
    const QString articolo = riga.GetTrimString("ARTICOLO");
    if (rigaSpeciale(Codice_riga_speciale(articolo)) || (buffer && riga.GetInteger("TIPOCODICE") == 1))
        return riga.GetDouble("IMPORTO");
    return Importo_riga_record(riga, 2, articolo, riga.GetDouble("QTA"), s);
}

// The net unit price a buffer line valued by quantity and price gives the
// progressives: the price less the three line discounts; 0 for any other line.
double nettoUnitario(const Table &b)
{
    if (senzaValore(b.GetString("UM"), b.GetString("GARANZIA")) ||
        rigaSpeciale(Codice_riga_speciale(b.GetTrimString("ARTICOLO"))) || b.GetInteger("TIPOCODICE") == 1)
        return 0;
    return Applica_percentuali(QStringLiteral("-"), 4, b.GetDouble("PREZZO"), b.GetDouble("SCONTO1"),
                               b.GetDouble("SCONTO2"), b.GetDouble("SCONTOLIST"));
}

// A line whose amount is typed, not worked out: ".1", ".5" and the
// expenses entered by amount.
bool rigaAImporto(const Table &b)
{
    // A charge code counts as typed by amount only with both TIPOCODICE and TIPOINP at 1. With
    // TIPOCODICE 1 alone it is valued by quantity and price, yet Somma_riga still puts it among
    // the charges.
    const QString speciale = Codice_riga_speciale(b.GetTrimString(campi_b.articolo));
    return speciale == u".1" || speciale == u".5" ||
           (b.GetInteger(campi_b.tipocodice) == 1 && b.GetInteger(campi_b.tipoinp) == 1);
}

// A live buffer line that counts in the running totals.
bool rigaNeiTotali(const Table &b)
{
    return !b.Eof() && !b.IsDeleted() && b.GetInteger(campi_b.eliminato) != 1 &&
           Codice_riga_speciale(b.GetTrimString(campi_b.articolo)) != u".3" &&
           !senzaValore(b.GetString(campi_b.um), b.GetString(campi_b.garanzia));
}

// The line's stored amounts into (segno 1) or out of (-1) the running totals.
void Somma_riga(Totali_movimento &t, const Table &b, double segno)
{
    // Works on the amounts as they stand in the buffer, so a line has to be taken out before they
    // are changed. A goods line of 100 net, 122 with VAT and quantity 2 adds 100 to tmer, 122 to
    // merce_lorda and 2 to qta_totale; a charge goes to tspe and spese_lorde and adds no quantity.
    // Rounding at each step keeps fractions of a cent from building up.
    const double netto = segno * b.GetDouble(campi_b.importo), lordo = segno * b.GetDouble(campi_b.impiva);
    if (rigaAImporto(b) || b.GetInteger(campi_b.tipocodice) == 1) {
        t.tspe = Arrotonda(2, t.tspe + netto);
        t.spese_lorde = Arrotonda(2, t.spese_lorde + lordo);
    } else {
        t.tmer = Arrotonda(2, t.tmer + netto);
        t.merce_lorda = Arrotonda(2, t.merce_lorda + lordo);
        t.qta_totale += segno * b.GetDouble(campi_b.qta);
    }
}

} // namespace

bool Valore_nel_campo(const Tabella &t, const char *campo, double valore, QString &errore)
{
    const int n = t.FieldNum(campo);
    // A field missing from the table cannot overflow, so the value passes.
    if (n <= 0)
        return true;
    const int w = t.FieldWidth(n), dec = t.FieldDecimals(n);
    // The decimal point takes one position and a minus sign another. A field of width 6 with 2
    // decimals holds 3 integer digits, so 999.99 fits, while for negative values the limit falls
    // to -99.99. The value is rounded before the comparison because 999.996 would be written as
    // 1000.00, which no longer fits.
    const int interi = dec > 0 ? w - dec - 1 : w;
    const double limite = std::pow(10.0, valore < 0 ? interi - 1 : interi);
    if (std::fabs(Arrotonda(dec, valore)) < limite)
        return true;
    errore = QStringLiteral("ATTENZIONE !\n\nValore troppo grande per il campo ") + QString::fromLatin1(campo) +
             QStringLiteral(" di ") + t.TableName() + QStringLiteral(" : ") + QString::number(valore, 'f', dec) +
             QStringLiteral("\n\nImpossibile proseguire.");
    return false;
}

bool Movimento_con_totfat(const Dati_causale_movimento &c, int numero_documento, const QDate &data_documento)
{
    // Needs a causal that feeds accounting and a document with both number and date. After that,
    // supplier loads and the retail kinds V and J qualify. A new retail sale has no number before
    // the save assigns one, so Salva cannot rely on this test alone during its checks.
    if (!c.agg_tf || numero_documento <= 0 || !data_documento.isValid())
        return false;
    return (c.tipo == u"C" && c.cli_for == u"F") || c.tipo == u"V" || c.tipo == u"J";
}

struct Movimento_magazzino::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_MOVDET")) {}

    Tabella movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")}, causamag{QStringLiteral("CAUSAMAG")},
        articoli{QStringLiteral("ARTICOLI")}, mezzi{QStringLiteral("MEZZI")}, mezzitel{QStringLiteral("MEZZITEL")},
        depositi{QStringLiteral("DEPOSITI")}, fornalt{QStringLiteral("FORNALT")}, clidepar{QStringLiteral("CLIDEPAR")},
        artlot{QStringLiteral("ARTLOT")}, tab_mag{QStringLiteral("TAB_MAG")}, totfat{QStringLiteral("TOTFAT")},
        clicard{QStringLiteral("CLICARD")}, tab_iva{QStringLiteral("TAB_IVA")}, areedit{QStringLiteral("AREEDIT")},
        ditta{QStringLiteral("DITTA")}, artvar{QStringLiteral("ARTVAR")}, clienti{QStringLiteral("CLIENTI")},
        fornitor{QStringLiteral("FORNITOR")}, tab_dep{QStringLiteral("TAB_DEP")}, officina{QStringLiteral("OFFICINA")},
        tab_cls{QStringLiteral("TAB_CLS")}, condpag{QStringLiteral("CONDPAG")}, ordcli{QStringLiteral("ORDCLI")},
        ordfor{QStringLiteral("ORDFOR")}, ordmovc{QStringLiteral("ORDMOVC")}, ordmovf{QStringLiteral("ORDMOVF")},
        offmov{QStringLiteral("OFFMOV")}, listini{QStringLiteral("LISTINI")}, tab_rli{QStringLiteral("TAB_RLI")},
        tab_tpa{QStringLiteral("TAB_TPA")}, tagliand{QStringLiteral("TAGLIAND")}, taglidet{QStringLiteral("TAGLIDET")},
        clidesti{QStringLiteral("CLIDESTI")}, agenti{QStringLiteral("AGENTI")}, condvend{QStringLiteral("CONDVEND")},
        condgru{QStringLiteral("CONDGRU")}, fasceor{QStringLiteral("FASCEOR")}, fascepr{QStringLiteral("FASCEPR")};
    QString ordini_cercati;         // orders looked up by the load
    QString ordini_caricati;        // the list of taken orders as loaded
    bool ricalcola_listini = false; // the answer to the price-list question
    Impostazioni_cassa cassa;
    // What the validation decided for the receipt (register flag, payment).
    bool scontrino = false;
    Pagamento_scontrino pagamento;
    Tabella movpre{QStringLiteral("MOVPRE")};
    Tabella ordmag{QStringLiteral("_ORDMAG")};

    // What was stored when the movement was loaded.
    Sconti_documento sconti_salvati;
    // The deposits as stored. testata may hold others by the time of the save, and the old
    // quantities have to go back to where they came from.
    int dep_entra_salvato = 0, dep_esce_salvato = 0;
    uint32_t record_totfat = 0;
    // The card charged by the stored movement and, below, the taxable amount charged to it. A save
    // or a deletion takes exactly that amount off that card, whatever card the header shows now.
    uint32_t carta_salvata = 0;
    double imponibile_salvato = 0;
    // The stored causal and the record images of the header and of every
    // stored line as loaded: a save or a deletion goes on only while the
    // stored movement is still exactly so.
    int causale_salvata = 0;
    // Saved and not loaded again: the buffer lines do not carry what is
    // stored now, so this copy is neither saved again nor deleted.
    bool da_ricaricare = false;
    QByteArray immagine_testata;
    std::map<uint32_t, QByteArray> immagini_righe;

    std::vector<Tabella *> altre_tabelle_lavoro() override { return {&ordmag}; }

    // A deep copy of the raw record, so the image stays valid when the table moves on or reads the
    // same record again.
    static QByteArray immagineRecord(const Tabella &t) { return QByteArray(t.RecordBuffer(), t.RecordLength()); }

    // The live MOVDET records of a movement (number and date), in key order,
    // each handed to visita while it is current.
    template <typename Visita> void righeSalvate(int numero, const QDate &data, Visita &&visita)
    {
        // The soft seek lands on the first line at or after the number and date, and the walk ends
        // where either changes. Soft seeking is switched off again at once because other seeks on
        // this table expect an exact match. visita must not move MOVDET, or the Skip would
        // continue from another place.
        movdet.Refresh();
        movdet.SetOrder(1);
        movdet.SetSoftSeek(true);
        movdet.Seek(Chiave_numero_data(numero, data));
        movdet.SetSoftSeek(false);
        for (; !movdet.Eof() && movdet.GetLong("N_REGISTRA") == numero && movdet.GetDate("DATA_REG") == data;
             movdet.Skip(1))
            if (!movdet.IsDeleted())
                visita(movdet.RecNo());
    }

    // Under the save or deletion locks: the stored movement as loaded? An
    // empty text when so, else the refusal.
    QString salvatoCambiato(uint32_t record, int numero, const QDate &data)
    {
        // Header and lines are compared byte by byte with the images taken by Carica_record. A
        // change in a field that this form never shows therefore also counts as a change.
        movmag.Go(record);
        if (movmag.Eof() || movmag.IsDeleted())
            return QStringLiteral("ATTENZIONE !\n\nMovimento eliminato da altro utente.\n\nImpossibile effettuare "
                                  "variazioni.");
        bool uguale = immagineRecord(movmag) == immagine_testata;
        size_t viste = 0;
        if (uguale)
            righeSalvate(numero, data, [&](uint32_t r) {
                const auto it = immagini_righe.find(r);
                uguale = uguale && it != immagini_righe.end() && immagineRecord(movdet) == it->second;
                ++viste;
            });
        // The count catches lines that are no longer there. With three lines loaded and one
        // deleted elsewhere, the two left both match their images, but two seen against three
        // stored still means changed. A line added elsewhere fails earlier, as it has no image.
        uguale = uguale && viste == immagini_righe.size();
        // The walk used MOVDET, but the header is put back as the current MOVMAG record for the
        // steps that follow.
        movmag.Go(record);
        if (uguale)
            return {};
        return QStringLiteral("ATTENZIONE !\n\nMovimento modificato da altro utente dopo il caricamento.\n\n"
                              "Ricaricare il Movimento prima di effettuare variazioni.");
    }

    std::vector<Tabella *> tabelle() override
    {
        // The tables handed to the common base for opening and closing. The order pick-up buffer
        // is not among them: Apri creates it separately and altre_tabelle_lavoro names it. A new
        // table member has to be added here as well.
        return {&movmag,   &movdet,   &causamag, &articoli, &mezzi,    &mezzitel, &depositi, &fornalt,
                &clidepar, &artlot,   &tab_mag,  &totfat,   &clicard,  &tab_iva,  &areedit,  &ditta,
                &artvar,   &clienti,  &fornitor, &tab_dep,  &officina, &tab_cls,  &condpag,  &ordcli,
                &ordfor,   &ordmovc,  &ordmovf,  &offmov,   &listini,  &tab_rli,  &tab_tpa,  &tagliand,
                &taglidet, &clidesti, &agenti,   &condvend, &condgru,  &fasceor,  &fascepr};
    }

    // The customer documents' pricing engine on the movement's tables.
    Tabelle_prezzi prezzi()
    {
        // Positional initialisation: the order has to follow the members of Tabelle_prezzi. These
        // are references to the movement's own tables, so a price calculation can leave them on
        // other records.
        return {articoli, listini, mezzi,   artvar,  clienti, clidesti, agenti,
                condvend, condgru, tab_cls, fasceor, fascepr, tab_iva,  tab_mag};
    }

    // The partner's record (CLIENTI or FORNITOR by the causal), 0 for none.
    uint32_t recordPartner(const Dati_causale_movimento &c, int mmcc, int ssss)
    {
        // On success the partner's table is left on the record found, and Dati_articolo_riga reads
        // the partner's account from there without another seek. A causal without partner, or an
        // account with one half missing, gives 0.
        if (c.cli_for.isEmpty() || mmcc <= 0 || ssss <= 0)
            return 0;
        Tabella &t = c.cli_for == u"C" ? clienti : fornitor;
        t.SetOrder(1);
        return t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) ? t.RecNo() : 0;
    }

    // The stock effects of the lines, for the causal.
    Magazzino_documento magazzino(const Dati_causale_movimento &c, bool con_lotti)
    {
        causamag.Go(uint32_t(std::max(0, c.codice))); // read once for the posting
        return {causamag,
                articoli,
                mezzi,
                mezzitel,
                depositi,
                clidepar,
                artlot,
                c.codice,
                c.cli_for == u"C" && presso_clienti(),
                depositi_attivi(),
                con_lotti};
    }

    Tabelle_ordine ordini(const Dati_causale_movimento &c)
    {
        // Anything but "C" selects the supplier tables, so callers first make sure that the causal
        // has a partner.
        const bool cliente = c.cli_for == u"C";
        return {cliente ? ordcli : ordfor, cliente ? ordmovc : ordmovf, cliente};
    }

    // The job sheet (OFFICINA) or the service coupon (TAGLIAND) a workshop
    // causal unloads, and the parts of its lines in ARTICOLI.
    Tabella &testateOfficina(bool tagliando) { return tagliando ? tagliand : officina; }
    std::vector<uint32_t> articoliScheda(bool tagliando, uint32_t record)
    {
        return Articoli_scheda_officina(
            {testateOfficina(tagliando), tagliando ? taglidet : offmov, articoli, tagliando, record});
    }

    // The settings row as it is now: read afresh, unless this workstation
    // holds its lock and the table stands on it (read under that lock).
    void impostazioni()
    {
        if (tab_mag.RecNo() != 1 || tab_mag.Eof() || !tab_mag.Locked(1) || tab_mag.IsDeleted())
            Leggi_impostazioni_magazzino(tab_mag);
    }
    bool impostazione(const char *campo)
    {
        impostazioni();
        return !tab_mag.Eof() && Campo_maiuscolo(tab_mag, campo) == u"S";
    }
    bool lotti() { return impostazione("GES_LOTTI"); }
    bool depositi_attivi() { return impostazione("DEPOSITI"); }
    // Stock held at the customers kept (TAB_MAG CLIDEP): CLIDEPAR is locked
    // and moved only then.
    bool presso_clienti()
    {
        impostazioni();
        return !tab_mag.Eof() && Gestione_depositi_record(tab_mag).attiva;
    }

    // The movement's lock set but its lines' records, named once for the
    // save and the deletion (Blocchi_documento takes it in the global
    // order). record 0: a new movement, MOVMAG whole; a save also holds the
    // settings row and FORNALT, TOTFAT whole when no hand-over record is
    // known; scheda: the job sheet or coupon with its parts (0: none).
    void blocchi_movimento(Blocchi_documento &blocchi, const Dati_causale_movimento &c, uint32_t record,
                           bool salvataggio, uint32_t carta, uint32_t scheda)
    {
        // MOVDET is held whole because the save compares the full set of the movement's lines and
        // then adds, rewrites or deletes some of them. A line appended by another workstation in
        // between would escape the comparison.
        blocchi.Tabella_intera(movdet);
        if (record > 0)
            blocchi.Record(movmag, record);
        else
            blocchi.Tabella_intera(movmag);
        // MOVMAG whole, for a new movement, keeps the number found free under the locks free until
        // the header is appended. The settings row holds the counters N_REGISTRA and N_SCONTRI,
        // which a save reads and raises.
        if (salvataggio) {
            blocchi.Record(tab_mag, 1);
            blocchi.Tabella_intera(fornalt);
        }
        // With a hand-over record already known, that record is enough. Without one a save may
        // have to append it, so it holds the whole table, while a deletion has nothing to write
        // there.
        if (record_totfat > 0)
            blocchi.Record(totfat, record_totfat);
        else if (salvataggio)
            blocchi.Tabella_intera(totfat);
        if (c.cli_for == u"C" && presso_clienti())
            blocchi.Tabella_intera(clidepar);
        // Both cards are needed: the stored one gets its amount back and the chosen one is
        // charged. They can be the same record or two different ones.
        blocchi.Record(clicard, carta);
        blocchi.Record(clicard, carta_salvata);
        if (lotti())
            blocchi.Tabella_intera(artlot);
        const bool tagliando = c.officina == u"T";
        if (scheda > 0 && (c.officina == u"S" || tagliando)) {
            // A coupon is held since it was chosen; the release must not let it go.
            if (!salvataggio || !testateOfficina(tagliando).Locked(scheda))
                blocchi.Record(testateOfficina(tagliando), scheda);
            // The parts of the sheet join the set because taking or giving back the sheet changes
            // their workshop commitment in ARTICOLI.
            for (const uint32_t a : articoliScheda(tagliando, scheda))
                blocchi.Record(articoli, a);
        }
        if (!c.cli_for.isEmpty())
            blocchi.Tabella_intera(ordini(c).righe);
    }

    // The hand-over record taken over by accounting, read again (under its lock).
    bool contabilizzato()
    {
        // A record that has vanished or been deleted counts as not taken over. The Refresh after
        // Go makes the status come from the file and not from an earlier read, since the status
        // may have been raised after the movement was loaded.
        if (!record_totfat)
            return false;
        totfat.Go(record_totfat);
        totfat.Refresh();
        return !totfat.Eof() && !totfat.IsDeleted() && totfat.GetInteger("STATUS") > 0;
    }

    // The VAT rate of a buffer line (0 for a blank or unknown code); read
    // once per code while an operation (a load, an entry, a save) runs.
    double aliquota(const Table &riga)
    {
        const QString codice = riga.GetTrimString(campi_b.iva);
        // Outside an operation the rate is read from TAB_IVA again, so a rate changed elsewhere is
        // noticed. Inside one, a movement with hundreds of lines on the same code reads it once
        // and values its lines with one rate.
        if (operazioni > 0)
            if (auto it = aliquote.constFind(codice); it != aliquote.constEnd())
                return it.value();
        // A blank or unknown code gives 0, and so does a negative rate, so the VAT-inclusive
        // amount of such a line equals the net one. The unknown code itself is reported by
        // Riepilogo during the save.
        const double a = !codice.isEmpty() && iva_note.Trova(tab_iva, codice)
                             ? std::max(0.0, tab_iva.GetDouble(campo_aliquota))
                             : 0.0;
        if (operazioni > 0)
            aliquote.insert(codice, a);
        return a;
    }
    QHash<QString, double> aliquote;
    const FieldRef campo_aliquota{"ALIQUOTA"}; // of TAB_IVA
    // Where each code was found: the next operation reads that record again.
    Codici_iva_noti iva_note;
    int operazioni = 0;
    // The span of one operation: the rates read in it are kept until it ends.
    struct Operazione
    {
        Impl &x;
        explicit Operazione(Impl &i) : x(i) { ++x.operazioni; }
        ~Operazione()
        {
            // Operations can nest. With Salva at depth 1 and an inner operation at depth 2, the
            // end of the inner one keeps the rates; they are dropped when the counter comes back
            // to 0.
            if (--x.operazioni == 0)
                x.aliquote.clear();
        }
    };

    // Kinds other than "M" and "V" fall to ARTICOLI, an empty kind included.
    Tabella &tabellaArticoli(const QString &tipo) { return tipo == u"M" ? mezzi : tipo == u"V" ? artvar : articoli; }

    uint32_t cercaCodice(const QString &tipo, const QString &codice)
    {
        return Record_codice(tabellaArticoli(tipo), codice);
    }
};

Movimento_magazzino::Movimento_magazzino() : d(std::make_unique<Impl>())
{
    Usa_archivi(*d);
}

Movimento_magazzino::~Movimento_magazzino()
{
    Chiudi();
}

bool Movimento_magazzino::Apri()
{
    // Starting from closed tables lets Apri be called again on an open movement. Each failure
    // below closes whatever has been opened so far, so the caller finds either a complete set or
    // none.
    Chiudi();
    if (!d->Apri_archivi_documento()) {
        Chiudi();
        return false;
    }
    // The display and bookkeeping fields of the buffer after MOVDET's own.
    if (!Apri_buffer_righe(
            d->movdet, d->buffer, QStringLiteral("_MOVDET.DBF"),
            {{"RECART", 'N', 6, 0},    {"RECOCF", 'N', 6, 0},    {"RECTEL", 'N', 6, 0},     {"TIPOCODICE", 'N', 1, 0},
             {"TIPOINP", 'N', 1, 0},   {"DETTANEW", 'N', 4, 0},  {"DEPART", 'N', 6, 0},     {"SELEZIONA", 'N', 1, 0},
             {"PREIVA", 'N', 15, 2},   {"IMPIVA", 'N', 15, 2},   {"QTAPRE", 'N', 13, 3},    {"NETTOIVA", 'N', 15, 2},
             {"QTADEP1", 'N', 6, 3},   {"QTADEP2", 'N', 6, 3},   {"QTADEP3", 'N', 6, 3},    {"QTADEP4", 'N', 6, 3},
             {"QTADEP5", 'N', 6, 3},   {"QTADEP6", 'N', 6, 3},   {"LP_PREZZO", 'N', 15, 4}, {"UBICAZIONE", 'C', 20, 0},
             {"RECOCFPRE", 'N', 6, 0}, {"RECARTPRE", 'N', 6, 0}, {"RECTELPRE", 'N', 6, 0},  {"DEPARTPRE", 'N', 6, 0},
             {"TIPOPRE", 'C', 1, 0}})) {
        Chiudi();
        return false;
    }
    // The order pick-up buffer, with its index on kind and code.
    if (!Crea_buffer_ordini(d->ordmag, QStringLiteral("_ORDMAG"), true)) {
        Chiudi();
        return false;
    }
    // Set before Nuovo, which leaves the buffer and the work tables alone while this is false. In
    // the opposite order the buffer would not be prepared for the first movement.
    d->aperto = true;
    Nuovo();
    return true;
}

void Movimento_magazzino::Chiudi()
{
    d->Chiudi_tabelle();
}

void Movimento_magazzino::Nuovo()
{
    // Clears the visible header and also what is remembered about the stored movement. A
    // record_totfat, carta_salvata or image left behind would make the next save touch records of
    // the movement loaded before it. The part up to the aperto test also runs with closed tables.
    testata = {};
    testata.data = Oggi();
    digitati = {};
    totali = {};
    ordini_presi.clear();
    d->ordini_cercati.clear();
    d->ordini_caricati.clear();
    d->ricalcola_listini = false;
    d->scontrino = false;
    d->pagamento = {};
    annulla_scontrino = false;
    registratore_pagamento = 0;
    descrizione_pagamento.clear();
    causale = {};
    campo_errore.clear();
    m_record_testata = 0;
    m_contabilizzato = false;
    d->sconti_salvati = {};
    d->dep_entra_salvato = d->dep_esce_salvato = 0;
    d->record_totfat = 0;
    d->carta_salvata = 0;
    d->imponibile_salvato = 0;
    d->causale_salvata = 0;
    d->da_ricaricare = false;
    d->immagine_testata.clear();
    d->immagini_righe.clear();
    if (!d->aperto)
        return;
    d->Ricomincia({&d->ordmag});
}

Depositi_richiesti Depositi_causale(const QString &tipo, const QString &giacenza)
{
    // A causal of kind M whose stock sign is neither "+" nor "-" is a transfer and needs both
    // deposits. "S" with "-" needs just the outgoing one, and a non-transfer causal without a sign
    // needs neither.
    const bool trasferimento = tipo == u"M" && giacenza != u"+" && giacenza != u"-";
    return {.entra = trasferimento || giacenza == u"+", .esce = trasferimento || giacenza == u"-"};
}

bool Movimento_magazzino::Applica_causale(int codice, bool messaggio)
{
    // The causal's code is its record number in CAUSAMAG. The range is therefore tested before Go,
    // and the deletion mark after it, in the same condition.
    Tabella &c = d->causamag;
    // RecCount reads the header and Go the record as they are now.
    if (codice <= 0 || uint32_t(codice) > c.RecCount() || (c.Go(uint32_t(codice)), c.IsDeleted())) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale \"") + QString::number(codice) +
                             QStringLiteral("\" inesistente in archivio"));
        return false;
    }
    const QString tipo = Campo_maiuscolo(c, "TIPO");
    if (tipo.size() != 1 || !QStringLiteral("MCSVJ").contains(tipo)) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale inesistente o non utilizzabile nei Movimenti."));
        return false;
    }
    // From here the causal is accepted. The refusals above return before this line, so a wrong
    // code leaves the previous causal and testata.causale as they were.
    causale = {};
    causale.codice = codice;
    causale.tipo = tipo;
    causale.cli_for = Campo_maiuscolo(c, "CLI_FOR");
    // A causal's partner is a customer "C", a supplier "F" or none: any
    // other text ("CF" too) names no table, so the causal has no partner.
    if (causale.cli_for != u"C" && causale.cli_for != u"F")
        causale.cli_for.clear();
    causale.officina = Campo_maiuscolo(c, "OFFICINA");
    causale.agg_tf = campoSi(c, "AGG_TF");
    causale.costo_ult = campoSi(c, "COSTO_ULT");
    // The card option counts only for a customer causal, because the card is looked up by the
    // customer's account.
    causale.card = Campo_intero(c, "CARD") == 1 && causale.cli_for == u"C";
    causale.scontrino = Campo_intero(c, "SCONTRINO") == 1;
    causale.cs_contab = Campo_intero(c, "CS_CONTAB");
    causale.merci = Campo_maiuscolo(c, "MERCI") == u"S";
    causale.valorizzata = !Campo_maiuscolo(c, "CAR_VALORE").isEmpty() || !Campo_maiuscolo(c, "SCA_VALORE").isEmpty();
    const QString selartico = Selezione_articoli_causale(Campo_maiuscolo(c, "SELARTICO"));
    // tipi_riga lists the line kinds the causal admits and tipo_riga the one proposed. A
    // used-goods causal takes vehicles alone, and this test comes before the article selection, so
    // SELARTICO has no effect there. Miscellaneous codes "V" are admitted in the other cases.
    if (campoSi(c, "USATO")) {
        causale.tipi_riga = causale.tipo_riga = QStringLiteral("M");
    } else if (selartico == u"A") {
        causale.tipi_riga = QStringLiteral("AV");
        causale.tipo_riga = QStringLiteral("A");
    } else if (selartico == u"M") {
        causale.tipi_riga = QStringLiteral("MV");
        causale.tipo_riga = QStringLiteral("M");
    } else {
        causale.tipi_riga = QStringLiteral("AMV");
        causale.tipo_riga = QStringLiteral("A");
    }
    testata.causale = codice;
    return true;
}

// Appends one line from given values and leaves it current, priced and already counted in the
// totals. The item's own data comes first and the values in r are laid over it, so fields left at
// zero in r can keep what the lookup found. False means that the line could not be added.
bool Movimento_magazzino::Aggiungi_riga(const Nuova_riga_movimento &r)
{
    const Impl::Operazione operazione(*d);
    Tabella &b = d->buffer;
    if (!d->Accoda_riga(
            r.tipo, r.articolo, [this] { return Dati_articolo_riga(true); }, r.desc, r.um, r.iva))
        return false;
    b.ReplaceString(campi_b.telaio, r.telaio);
    b.ReplaceString(campi_b.nlotto, r.lotto);
    b.ReplaceDouble(campi_b.qta, r.qta);
    // The VAT-inclusive price wins over the net one. At 22%, 12.20 gives a net price of 10. A
    // special code takes the given price even at 0. Without any price the looked-up one is passed
    // through Imposta_prezzo again, so that PREIVA is worked out from it.
    if (r.preiva != 0)
        Imposta_prezzo(r.preiva, true);
    else if (r.prezzo != 0 || Codice_riga_speciale(r.articolo).size())
        Imposta_prezzo(r.prezzo, false);
    else
        Imposta_prezzo(b.GetDouble(campi_b.prezzo), false);
    // A line by amount takes its amount from importo, or from prezzo when importo is 0. With 100
    // at 22% the VAT-inclusive amount becomes 122. Importo_dettaglio below leaves these two fields
    // as they are, so they have to be right here.
    if (rigaAImporto(b)) {
        const double importo = r.importo != 0 ? r.importo : r.prezzo;
        b.ReplaceDouble(campi_b.importo, importo);
        b.ReplaceDouble(campi_b.impiva, Arrotonda(2, importo + Calcola_percentuale(2, importo, d->aliquota(b))));
    }
    // Without a price of its own the line keeps the discounts it was priced with.
    const bool prezzo_dato = r.preiva != 0 || r.prezzo != 0;
    // A price given by the caller brings its own discounts, zero included, since the looked-up
    // ones belong to another price. Without a price, a zero discount means "not given" and the
    // looked-up discount remains.
    if (prezzo_dato || r.sconto1 != 0)
        b.ReplaceDouble(campi_b.sconto1, r.sconto1);
    if (prezzo_dato || r.sconto2 != 0)
        b.ReplaceDouble(campi_b.sconto2, r.sconto2);
    b.ReplaceDouble(campi_b.colore, r.colore);
    b.ReplaceDouble(campi_b.taglia, r.taglia);
    b.ReplaceString(campi_b.garanzia, r.garanzia ? QStringLiteral("S") : QString());
    b.Commit();
    // Works out the new line's amounts and adds them to the totals.
    Importo_dettaglio('+');
    return true;
}

double Movimento_magazzino::Maggiorazione_pagamento()
{
    // The payment surcharge is part of selling prices to customers; other causals price without
    // it. A payment code without a live record in CONDPAG gives 0 too.
    if (causale.cli_for != u"C")
        return 0;
    Tabella &cp = d->condpag;
    cp.Refresh();
    return Record_vivo(cp, uint32_t(std::max(0, testata.pagamento))) ? cp.GetDouble("MAGGIORAZI") : 0;
}

// Fills the current buffer line from its kind and code: finds the item, copies its data, prices it
// by the direction of the causal and chooses the goods account. The causal and the partner must
// already be set. False means that the code does not exist, and then the line has not been
// changed.
bool Movimento_magazzino::Dati_articolo_riga(bool messaggio)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    const QString tipo = b.GetTrimString(campi_b.tipo).toUpper();
    const QString codice = b.GetTrimString(campi_b.articolo).toUpper();
    // Special codes have no item record. RECART 0 tells the posting that there is no stock to
    // move, and the line keeps what was typed on it.
    if (!Codice_riga_speciale(codice).isEmpty()) {
        b.ReplaceDouble(campi_b.recart, 0);
        b.Commit();
        return true;
    }
    const uint32_t rec = x.cercaCodice(tipo, codice);
    if (rec == 0) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + codice);
        return false;
    }
    Tabella &t = x.tabellaArticoli(tipo);
    const bool cliente = causale.cli_for == u"C", fornitore = causale.cli_for == u"F";
    // A transfer counts as a load here, so without a partner its lines take cost prices and not
    // selling prices.
    const bool carico = causale.tipo == u"C" || causale.tipo == u"M";
    // An account pair counts only with both numbers set.
    struct Conto
    {
        int mmcc = 0, ssss = 0;
        bool valido() const { return mmcc != 0 && ssss != 0; }
    };
    auto conto = [](const Tabella &tab, const Campi_conto_movimento &f) {
        Conto c;
        if (!tab.Eof() && tab.FieldNum(f.mmcc) > 0 && tab.FieldNum(f.ssss) > 0)
            c = {tab.GetInteger(f.mmcc), tab.GetInteger(f.ssss)};
        // A pair with just one number set is turned into 0/0, so a half-filled account never hides
        // the next candidate in the choices below.
        return c.valido() ? c : Conto{};
    };
    // The partner's own account: revenue of a customer, cost of a supplier.
    Conto del_partner;
    // The seek leaves the partner's record current, as just read.
    const uint32_t record_partner = x.recordPartner(causale, testata.mmcc, testata.ssss);
    if (record_partner) {
        Tabella &pt = cliente ? x.clienti : x.fornitor;
        del_partner = cliente ? conto(pt, conto_cliente_mov) : conto(pt, conto_fornitore_mov);
    }
    Leggi_impostazioni_magazzino(x.tab_mag); // the settings as they are now
    const bool officina = causale.officina == u"S" || causale.officina == u"T";
    const Conto di_officina = conto(x.tab_mag, conto_officina_mov);
    // The code's seek left its record current.
    if (t.RecNo() != rec || t.Eof())
        t.Go(rec);
    const Conto proprio = conto(t, conto_codice_mov);
    Conto scelto;
    Dati_codice_riga(b, t, tipo, rec);
    if (tipo == u"V") {
        // For a customer the code's own account is taken when it is complete, and also, even if
        // blank, when the code is an expense (TIPOCODICE not 0); otherwise the customer's account
        // stands in. A supplier line takes the supplier's account. Without a partner an unload
        // uses the code's own account and a load none.
        if (cliente)
            scelto = proprio.valido() || t.GetInteger("TIPOCODICE") != 0
                         ? Conto{t.GetInteger("MMCC_RICAV"), t.GetInteger("SSSS_RICAV")}
                         : del_partner;
        else if (fornitore)
            scelto = del_partner;
        else if (!carico)
            scelto = proprio;
        // Its price net of VAT, its discounts on a sale; the used-goods VAT
        // codes are not taken; an expense entered by amount gets the price
        // as its amount and no unit.
        QString iva = t.GetTrimString("ALIQUOTA").toUpper();
        if (!iva.isEmpty() &&
            (iva == Campo_maiuscolo(x.tab_mag, "ESESCAUSA") || iva == Campo_maiuscolo(x.tab_mag, "ESECARUSA")))
            iva.clear();
        b.ReplaceString(campi_b.iva, iva);
        const double prezzo = Prezzo_scorporato(x.tab_iva, x.tab_mag, iva, t.GetDouble("PREZZO"), false);
        const bool sconti = !fornitore && !(causale.cli_for.isEmpty() && carico);
        const int tipocodice = t.GetInteger("TIPOCODICE"), tipoinp = t.GetInteger("TIPOINP");
        if (tipocodice != 0 && tipoinp != 0)
            b.ReplaceString(campi_b.um, QString());
        const bool a_importo = tipocodice == 1 && tipoinp == 1;
        b.ReplaceDouble(campi_b.prezzo, a_importo ? 0.0 : prezzo);
        b.ReplaceDouble(campi_b.sconto1, sconti && !a_importo ? t.GetDouble("SCONTO1") : 0.0);
        b.ReplaceDouble(campi_b.sconto2, sconti && !a_importo ? t.GetDouble("SCONTO2") : 0.0);
        b.ReplaceDouble(campi_b.scontolist, sconti && !a_importo ? t.GetDouble("SCONTO3") : 0.0);
        // The VAT code has been written to the line above, so aliquota(b) already sees the new
        // one. PREZZO is 0 on such a line and the price of the code becomes its amount.
        if (a_importo) {
            b.ReplaceDouble(campi_b.importo, prezzo);
            b.ReplaceDouble(campi_b.impiva, Arrotonda(2, prezzo + Calcola_percentuale(2, prezzo, x.aliquota(b))));
        }
    } else {
        // Purchase pricing covers suppliers and loads without a partner. A load from a customer is
        // therefore priced like a sale, with the customer's conditions.
        const bool acquisto = fornitore || (causale.cli_for.isEmpty() && carico);
        if (tipo == u"A" && !acquisto) {
            // A sale is priced as every customer document prices an article:
            // conditions, group conditions, class, list, surcharge.
            Prezzi_ordine prezzi(x.prezzi());
            Contesto_prezzi &k = prezzi.contesto;
            k.mmcc = cliente ? testata.mmcc : 0;
            k.ssss = cliente ? testata.ssss : 0;
            k.record_cliente = cliente ? record_partner : 0;
            k.listino = testata.listino;
            k.maggiorazione_pagamento = Maggiorazione_pagamento();
            x.causamag.Go(uint32_t(std::max(0, causale.codice)));
            k.modo_sconti_gruppo = causale.codice > 0 ? Campo_maiuscolo(x.causamag, "SCONTIGRUP") : QString();
            // No minimum-price check and no questions while the line is being filled. The minimum
            // price is looked at by Avviso_prezzo_minimo and again, line by line, by
            // Controlla_riga during the save.
            k.prezzo_minimo = false;
            k.domande = false;
            Prezzo_riga p;
            // The pricing engine works on this same ARTICOLI handle. The record is set before the
            // calculation and again after it, because the code below goes on reading the article
            // from it.
            x.articoli.Go(rec);
            prezzi.Articolo(true, p);
            x.articoli.Go(rec);
            Prezzo_sulla_riga(b, p);
        } else if (tipo == u"A") {
            // Bought: the supplier documents' cost (class, the supplier's
            // own cost, last cost); a causal of _CAUSACAR loads at list n.
            Prezzi_ordine prezzi(x.prezzi());
            Prezzo_riga p;
            if (x.articoli.RecNo() != rec || x.articoli.Eof())
                x.articoli.Go(rec);
            prezzi.Acquisto({.mmcc = fornitore ? testata.mmcc : 0,
                             .ssss = fornitore ? testata.ssss : 0,
                             .costo_da_fornitore = Campo_maiuscolo(x.tab_mag, "COSTODAFOR") != u"N",
                             .fornalt = &x.fornalt,
                             .impostazioni_lette = true},
                            p);
            // A causal listed for loading at list price overrides the cost just found. The first
            // call reads the list's price and the second, with tipo 2, its discount, and the other
            // two discounts are cleared. A list number outside 1 to 30 falls back to 1, so 35
            // loads at list 1.
            if (Carico_a_listino()) {
                const int n = testata.listino >= 1 && testata.listino <= 30 ? testata.listino : 1;
                Parametri_valore_listino v{.listino = n, .codice = p.codice, .tipo = 1};
                Valore_listino_articolo(&x.articoli, &x.listini, v);
                p.prezzo = v.valore;
                v.tipo = 2;
                Valore_listino_articolo(&x.articoli, &x.listini, v);
                p.scontolist = v.valore;
                p.sconto1 = p.sconto2 = 0;
            }
            if (x.articoli.RecNo() != rec || x.articoli.Eof())
                x.articoli.Go(rec);
            Prezzo_sulla_riga(b, p);
        } else {
            // A vehicle: sold at its list price (net of VAT unless it has a
            // VAT-inclusive one) with its discounts, bought at its cost. A
            // load takes the used-goods VAT code of loads for that of sales.
            const QString esescausa = Campo_maiuscolo(x.tab_mag, "ESESCAUSA");
            if (carico && !esescausa.isEmpty() && b.GetTrimString(campi_b.iva).toUpper() == esescausa)
                b.ReplaceString(campi_b.iva, Campo_maiuscolo(x.tab_mag, "ESECARUSA"));
            double prezzo = t.GetDouble(acquisto ? "COSTO" : "PREZZO");
            if (!acquisto && !(t.GetDouble("PREZZOLOR") > 0))
                prezzo = Prezzo_scorporato(x.tab_iva, x.tab_mag, b.GetTrimString(campi_b.iva), prezzo, false);
            b.ReplaceDouble(campi_b.prezzo, prezzo);
            b.ReplaceDouble(campi_b.sconto1, acquisto ? 0.0 : t.GetDouble("SCONTO_1"));
            b.ReplaceDouble(campi_b.sconto2, acquisto ? 0.0 : t.GetDouble("SCONTO_2"));
            b.ReplaceDouble(campi_b.scontolist, 0);
        }
        // The reference list amount of a retail sale: one piece at the
        // price and discounts of list STA_CON1, net of VAT.
        double lp_prezzo = 0;
        // 0 means no reference list. The result is the price of one piece; Calcola_importo_riga
        // multiplies it by the quantity when it fills LP_IMPORTO.
        const int listino_riferimento = x.tab_mag.Eof() ? 0 : std::clamp(x.tab_mag.GetInteger("STA_CON1"), 0, 30);
        if (tipo == u"A" && Vendita_dettaglio() && listino_riferimento > 0) {
            Parametri_prezzo_sconti lp{.codice = t.GetTrimString("CODICE"), .listino = listino_riferimento};
            Prezzo_sconti_articolo(x.articoli, x.listini, &x.tab_cls, lp);
            if (lp.prezzo != 0)
                lp_prezzo = Importo_riga(
                    {.articolo = lp.codice,
                     .quantita = 1,
                     .prezzo = Prezzo_scorporato(x.tab_iva, x.tab_mag, b.GetTrimString(campi_b.iva), lp.prezzo, false),
                     .sconto1 = lp.sconto1,
                     .sconto2 = lp.sconto2,
                     .sconto3 = lp.sconto_listino});
        }
        b.ReplaceDouble(campi_b.lp_prezzo, lp_prezzo);
        if (t.RecNo() != rec || t.Eof())
            t.Go(rec);
        if (t.FieldNum("GRUPPO") > 0)
            b.ReplaceString(campi_b.gruppo, t.GetTrimString("GRUPPO"));
        // Class, deposit row, and for an article its location and, sold to
        // a customer out of stock, its lot.
        b.ReplaceString("CLASSE", t.GetTrimString("CLASSE").toUpper());
        // The deposit row is looked up only when deposits, colours or sizes are managed, and 0
        // stands for no row. The search may move the item's table, so the record is checked again
        // right after it.
        b.ReplaceDouble("DEPART", x.impostazione("DEPOSITI") || x.impostazione("COLORI") || x.impostazione("TAGLIE")
                                      ? std::max(0, Trova_deposito(tipo, codice, &x.depositi))
                                      : 0);
        if (t.RecNo() != rec || t.Eof())
            t.Go(rec);
        if (tipo == u"A") {
            b.ReplaceString("UBICAZIONE", t.GetTrimString("UBICAZIONE"));
            x.causamag.Go(uint32_t(std::max(0, causale.codice)));
            if (cliente && causale.codice > 0 && Campo_maiuscolo(x.causamag, "GIACENZA") == u"-")
                b.ReplaceString(campi_b.nlotto, t.GetTrimString("NLOTTO"));
        }
        if (fornitore) {
            scelto = del_partner;
        } else if (!acquisto) {
            // The first complete account wins: the workshop's for an article on a workshop causal,
            // the item's own, the customer's, then the general sales account for an article sold
            // to a customer. A load without a partner gets no account at all.
            scelto = tipo == u"A" && officina && di_officina.valido() ? di_officina
                     : proprio.valido()                               ? proprio
                     : cliente && del_partner.valido()                ? del_partner
                     : cliente && tipo == u"A"                        ? conto(x.tab_mag, conto_vendite_mov)
                                                                      : Conto{};
        }
    }
    b.ReplaceDouble(campi_b.mmcc_merci, scelto.mmcc);
    b.ReplaceDouble(campi_b.ssss_merci, scelto.ssss);
    // Unit IM marks a line without value. Carried over from the item's record it would keep the
    // new line out of the totals, so it is cleared here.
    if (b.GetTrimString(campi_b.um).toUpper() == u"IM")
        b.ReplaceString(campi_b.um, QString());
    if (tipo != u"M" && tipo != u"V" && Inserimento_rapido())
        b.ReplaceDouble(campi_b.qta, 1);
    // Worked out last, once price and VAT code are final: 10 at 22% gives 12.20. Imposta_prezzo
    // uses the same rule for a net price typed by hand.
    b.ReplaceDouble(
        campi_b.preiva,
        Arrotonda(2, b.GetDouble(campi_b.prezzo) + Calcola_percentuale(2, b.GetDouble(campi_b.prezzo), x.aliquota(b))));
    b.Commit();
    return true;
}

bool Movimento_magazzino::Carico_a_listino() const
{
    // The causal is searched for as three digits, so causal 7 is found as "007".
    return causale.codice > 0 && causali_listino.contains(Numero_con_zeri(causale.codice, 3));
}

bool Movimento_magazzino::Inserimento_rapido() const
{
    return acapo && !causale.tipo.isEmpty() && tipi_acapo.toUpper().contains(causale.tipo);
}

// Reads a label code that carries an amount, for retail causals alone. The code is split by the
// configured layout, then the article is searched and its own barcode has to agree with that
// layout. articolo and prezzo are written only on success, so the caller can go on with an
// ordinary search after false.
bool Movimento_magazzino::Codice_con_prezzo(const QString &testo, QString &articolo, double &prezzo)
{
    const Codici_prezzo &c = codici_prezzo;
    if (!Vendita_dettaglio() || !c.Attivi() || c.p_ple > 13)
        return false;
    const Codici_bilancia bilancia = Codici_bilancia_da_testo(c.p_cod.toUpper(), c.p_len, c.p_pim, c.p_ple);
    const auto letto = Leggi_codice_bilancia(bilancia, testo.trimmed().toUpper());
    if (!letto || letto->importo <= 0)
        return false;
    Tabella &a = d->articoli;
    if (Trova_articolo(letto->articolo, a) <= 0 || !Barcode_articolo_bilancia(bilancia, a.GetTrimString("CODICEBAR")))
        return false;
    articolo = a.GetTrimString("CODICE").toUpper();
    prezzo = letto->importo;
    return true;
}

bool Movimento_magazzino::Dati_articolo_prezzo_codice(double prezzo)
{
    // The ordinary lookup runs first for description, VAT code and account; the price from the
    // label then replaces the one it found. The VAT code has to be on the line before the price
    // can be taken net of VAT.
    Tabella &b = d->buffer;
    if (!Dati_articolo_riga(false))
        return false;
    const double netto = Prezzo_scorporato(d->tab_iva, d->tab_mag, b.GetTrimString(campi_b.iva), prezzo, true);
    b.ReplaceDouble(campi_b.prezzo, netto);
    b.ReplaceDouble(campi_b.preiva, Arrotonda(2, netto + Calcola_percentuale(2, netto, d->aliquota(b))));
    // The discounts that came with the looked-up price are cleared and the quantity is 1, so the
    // line amounts to what the label says.
    for (const char *c : {"SCONTO1", "SCONTO2", "SCONTOLIST"})
        b.ReplaceDouble(c, 0);
    b.ReplaceDouble(campi_b.qta, 1);
    b.Commit();
    return true;
}

bool Movimento_magazzino::Vendita_dettaglio() const
{
    return causale.tipo == u"V" || causale.tipo == u"J";
}

bool Movimento_magazzino::Cassa_attiva() const
{
    // Needs a configured register, a retail causal and a causal that issues receipts. Besides the
    // receipt itself, this decides the stricter line checks: VAT departments, no negative
    // quantities, no charges at or below zero.
    return registratore > 0 && Vendita_dettaglio() && causale.scontrino;
}

void Movimento_magazzino::Imposta_prezzo(double valore, bool ivato)
{
    // Keeps PREZZO, net with four decimals, and PREIVA, with VAT, in step. The side that was typed
    // is stored as typed: 9.99 with VAT at 22% gives a net price of 8.1885 and PREIVA stays 9.99.
    // The line's amounts are not touched, so Importo_dettaglio has to follow.
    Tabella &b = d->buffer;
    const double aliquota = d->aliquota(b);
    if (ivato) {
        b.ReplaceDouble(campi_b.preiva, valore);
        b.ReplaceDouble(campi_b.prezzo, Scorporo_iva(4, valore, aliquota, 0));
    } else {
        b.ReplaceDouble(campi_b.prezzo, valore);
        b.ReplaceDouble(campi_b.preiva, Arrotonda(2, valore + Calcola_percentuale(2, valore, aliquota)));
    }
    b.Commit();
}

// Judges a typed value before it is written; false rejects it. Large values are a question and not
// a refusal, and exactly 100,000 still passes without one. Fields not named here are accepted.
bool Movimento_magazzino::Controlla_valore(const QString &campo, double valore)
{
    Tabella &b = d->buffer;
    const auto verifica = [](const QString &cosa) {
        return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + cosa +
                                   QStringLiteral("\n\nSi è sicuri del valore inserito ?"),
                               QStringLiteral(" Verifica "), 292) == Si;
    };
    if (campo == u"QTA") {
        if (valore > 100000 && !verifica(QStringLiteral("Quantità superiore a 100.000")))
            return false;
        // QTAPRE above 0 is the quantity available from the linked order line and acts as a
        // ceiling: with 5 available, 6 is refused. Lines without an order have 0 there and are not
        // limited.
        if (b.GetDouble(campi_b.qtapre) > 0 && valore > b.GetDouble(campi_b.qtapre)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile."));
            return false;
        }
        return !Quantita_intera_rifiutata(valore);
    }
    if (campo == u"PREZZO" || campo == u"PREIVA")
        return valore <= 100000 || verifica(QStringLiteral("Prezzo superiore a 100.000 euro."));
    if (campo == u"IMPORTO" || campo == u"IMPIVA")
        return valore <= 100000 || verifica(QStringLiteral("Importo superiore a 100.000 euro."));
    if (campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST") {
        if (valore < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
            return false;
        }
    }
    return true;
}

bool Movimento_magazzino::Quantita_intera_rifiutata(double quantita)
{
    d->tab_mag.GoTop();
    // Decimals are refused only when MOD_CON2 is "N". With that setting 2.5 is rejected and 2
    // accepted; without a settings row both pass.
    if (quantita == std::trunc(quantita) || d->tab_mag.Eof() || Campo_maiuscolo(d->tab_mag, "MOD_CON2") != u"N")
        return false;
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
    return true;
}

// Takes an amount typed on a line and works back to the price or discount that produces it, so
// that quantity, price, discounts and amount still agree. Net and VAT-inclusive figures are
// carried in parallel from the side that was typed. On a line valued by amount the two amounts are
// simply stored.
void Movimento_magazzino::Imposta_importo(double valore, bool ivato)
{
    Tabella &b = d->buffer;
    const double aliquota = d->aliquota(b);
    double netto = ivato ? Scorporo_iva(2, valore, aliquota, 0) : valore;
    double lordo = ivato ? valore : Arrotonda(2, valore + Calcola_percentuale(2, valore, aliquota));
    if (!rigaAImporto(b)) {
        const double qta = b.GetDouble(campi_b.qta), prezzo = b.GetDouble(campi_b.prezzo);
        // Without a quantity no price can yield an amount, so the typed one is dropped and both
        // amounts become 0.
        if (qta == 0 || netto == 0) {
            netto = lordo = 0;
        } else if (prezzo > 0 && netto > qta * prezzo) {
            // More than quantity times price: no discount can reach it, so the price is raised and
            // the discounts cleared. With quantity 2 at 10, an amount of 30 gives a price of 15.
            b.ReplaceDouble(campi_b.prezzo, netto / qta);
            b.ReplaceDouble(campi_b.preiva, lordo / qta);
            for (const char *c : {"SCONTO1", "SCONTO2", "SCONTOLIST"})
                b.ReplaceDouble(c, 0);
        } else if (prezzo > 0) {
            // Up to quantity times price, the difference becomes a single discount in place of the
            // three. With quantity 2 at 10, an amount of 15 gives 100 - 15 / 20 * 100 = 25%.
            b.ReplaceDouble(campi_b.sconto1, 100 - netto / (qta * prezzo) * 100);
            b.ReplaceDouble(campi_b.sconto2, 0);
            b.ReplaceDouble(campi_b.scontolist, 0);
        } else {
            // With no price on the line, one is derived and the existing discounts are kept: the
            // amount per piece is grossed up by them in turn. An amount of 90 for one piece with a
            // 10% discount gives a price of 100.
            double p = netto / qta, pi = lordo / qta;
            for (const char *c : {"SCONTO1", "SCONTO2", "SCONTOLIST"})
                if (const double sconto = b.GetDouble(c); sconto != 0) {
                    p /= (100 - sconto) / 100;
                    pi /= (100 - sconto) / 100;
                }
            b.ReplaceDouble(campi_b.prezzo, p);
            b.ReplaceDouble(campi_b.preiva, pi);
        }
    }
    // The amounts are stored as entered or derived above, not recalculated from the new price, so
    // the figure typed by the operator survives the rounding of the price field.
    b.ReplaceDouble(campi_b.importo, netto);
    b.ReplaceDouble(campi_b.impiva, lordo);
    b.Commit();
}

void Movimento_magazzino::Avviso_prezzo_minimo()
{
    Tabella &b = d->buffer;
    // Concerns articles on retail and unload causals. The answer of the check is not used here, so
    // this is a warning during entry; during the save Controlla_riga runs the same check and stops
    // on a refusal.
    if (!(Vendita_dettaglio() || causale.tipo == u"S") || b.GetTrimString(campi_b.tipo).toUpper() != u"A")
        return;
    d->tab_mag.GoTop();
    const double ricarico =
        d->tab_mag.Eof() || d->tab_mag.FieldNum("MAGGSCOSTO") <= 0 ? 0.0 : d->tab_mag.GetDouble("MAGGSCOSTO");
    Controllo_prezzo_minimo(d->articoli, &d->tab_cls, {.riga = Prezzo_della_riga(b), .ricarico_minimo = ricarico});
}

// Works out the amounts of the current line from its quantity, prices and discounts. It does not
// touch the totals, so a caller that changes a counted line has to take the old amounts out first.
void Movimento_magazzino::Calcola_importo_riga()
{
    Tabella &b = d->buffer;
    const QString articolo = b.GetTrimString(campi_b.articolo);
    if (Codice_riga_speciale(articolo) == u".3")
        return;
    const bool a_importo = rigaAImporto(b);
    if (!a_importo) {
        const double qta = b.GetDouble(campi_b.qta), s1 = b.GetDouble(campi_b.sconto1),
                     s2 = b.GetDouble(campi_b.sconto2), sl = b.GetDouble(campi_b.scontolist);
        b.ReplaceDouble(campi_b.importo, Importo_riga({.articolo = articolo,
                                                       .quantita = qta,
                                                       .prezzo = b.GetDouble(campi_b.prezzo),
                                                       .sconto1 = s1,
                                                       .sconto2 = s2,
                                                       .sconto3 = sl}));
        // The VAT-inclusive amount starts from PREIVA and not from the net amount. Three pieces at
        // 9.99 give 29.97, whereas 3 times 8.1885 makes 24.57 net, and 22% on top would give
        // 29.98, a cent more than the customer is asked for.
        b.ReplaceDouble(campi_b.impiva, Importo_riga({.articolo = articolo,
                                                      .quantita = qta,
                                                      .prezzo = b.GetDouble(campi_b.preiva),
                                                      .sconto1 = s1,
                                                      .sconto2 = s2,
                                                      .sconto3 = sl}));
    }
    // The reference amount concerns articles on a retail causal. Other lines get 0, which also
    // clears a value left from an earlier kind or code.
    const bool listino = b.GetTrimString(campi_b.tipo).toUpper() == u"A" && Vendita_dettaglio() && !a_importo;
    // A MOVDET not yet upgraded has no LP_IMPORTO: nothing to fill.
    Scrivi_campo_facoltativo(b, campi_b.lp_importo,
                             listino ? Importo_riga({.articolo = articolo,
                                                     .quantita = b.GetDouble(campi_b.qta),
                                                     .prezzo = b.GetDouble(campi_b.lp_prezzo)})
                                     : 0.0);
    b.Commit();
}

// Takes the current line into the totals with '+' or out of them with '-'. An edit needs the pair:
// '-' before the first field changes and '+' after the last. The line's net amount is returned.
double Movimento_magazzino::Importo_dettaglio(char segno)
{
    Tabella &b = d->buffer;
    if (b.Eof() || b.IsDeleted() || b.GetInteger(campi_b.eliminato) == 1 ||
        Codice_riga_speciale(b.GetTrimString(campi_b.articolo)) == u".3") {
        // Such a line does not count, but the derived totals are worked out again because the
        // header discounts may have changed.
        CalcoloTotali();
        return b.Eof() ? 0.0 : b.GetDouble(campi_b.importo);
    }
    // On the way out the amounts are left as they are, so what is subtracted is what was added.
    // Recalculating first would subtract the new amount and leave the difference in the totals.
    if (segno != '-')
        Calcola_importo_riga();
    if (!senzaValore(b.GetString(campi_b.um), b.GetString(campi_b.garanzia)))
        Somma_riga(totali, b, segno == '-' ? -1.0 : 1.0);
    CalcoloTotali();
    return b.GetDouble(campi_b.importo);
}

// Derives discounts and totals from the running sums without reading the buffer, so it is also
// what a change of the header discounts needs. With goods of 200 net and 244 with VAT and a 10%
// discount it gives 20 and 24.40. Charges are added after the discount and are not reduced by it.
// Here tnet includes the charges; Riepilogo later sets it to the net goods alone.
void Movimento_magazzino::CalcoloTotali()
{
    Totali_movimento &t = totali;
    t.sconto_equivalente = Sconto_equivalente(testata.sconto1, testata.sconto2, testata.scontopag);
    t.sconto_lordo = t.sconto_netto = 0;
    if (t.sconto_equivalente > 0) {
        const auto sconto = [&](double merce) {
            // The discount is the difference between the goods and the same sum valued as a line
            // of one piece, so it is rounded by the routine that rounds the lines.
            return Arrotonda(2, merce - Importo_riga({.modo = 2,
                                                      .articolo = QStringLiteral("AA"),
                                                      .quantita = 1,
                                                      .prezzo = merce,
                                                      .sconto1 = t.sconto_equivalente}));
        };
        t.sconto_lordo = sconto(t.merce_lorda);
        t.sconto_netto = sconto(t.tmer);
    }
    t.totale_vendita = Arrotonda(2, t.merce_lorda - t.sconto_lordo + t.spese_lorde);
    t.tsco = t.sconto_netto;
    t.tnet = Arrotonda(2, t.tmer - t.tsco + t.tspe);
}

void Movimento_magazzino::Calcola_totali()
{
    Tabella &b = d->buffer;
    // Starts from nothing and walks the buffer, which corrects totals that have drifted from the
    // lines. The slot figures of an earlier Riepilogo are dropped too, and the buffer is left on
    // another line than the caller's.
    totali = {};
    const uint32_t n = b.RecCount();
    for (uint32_t i = 1; i <= n; ++i) {
        Torna_su_riga(b, i);
        if (rigaNeiTotali(b))
            Somma_riga(totali, b, 1.0);
    }
    CalcoloTotali();
}

int Movimento_magazzino::Righe_vive()
{
    Tabella &b = d->buffer;
    // Description lines count as live here, unlike in the totals. The walk moves the buffer, so
    // the caller has to return to its own line.
    int n = 0;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        Torna_su_riga(b, i);
        if (!b.Eof() && !b.IsDeleted() && b.GetInteger(campi_b.eliminato) != 1)
            ++n;
    }
    return n;
}

bool Movimento_magazzino::Numero_usato(int numero, QDate *data)
{
    Tabella &m = d->movmag;
    // The seek reads the index and the header as they are now.
    m.SetOrder(1);
    // The index key is number plus date. A soft seek on the number alone finds a movement with
    // that number whatever its date, and the comparison that follows excludes the next higher
    // number. data is written only when the number is in use.
    m.SetSoftSeek(true);
    m.Seek(Numero_con_spazi(numero, 6));
    m.SetSoftSeek(false);
    const bool usato = !m.Eof() && m.GetLong("N_REGISTRA") == numero;
    if (usato && data)
        *data = m.GetDate("DATA_REG");
    return usato;
}

int Movimento_magazzino::Prossimo_numero()
{
    d->tab_mag.Refresh();
    d->tab_mag.GoTop();
    // A proposal, not a reservation: the counter is not written and two workstations can be shown
    // the same number. Salva reads the counter again while it holds the settings row.
    return d->tab_mag.Eof() ? 1 : d->tab_mag.GetLong("N_REGISTRA") + 1;
}

bool Movimento_magazzino::Carica(int numero, const QDate &data, bool messaggio)
{
    Tabella &m = d->movmag;
    m.Refresh();
    m.SetOrder(1);
    if (numero <= 0 || !m.Seek(Chiave_numero_data(numero, data))) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Movimento inesistente."));
        return false;
    }
    return Carica_record(m.RecNo());
}

// Loads the stored movement into testata and the buffer, and records what a later save or deletion
// needs to undo it. The header comes first, then the causal, the sheet and card, the lines with
// their order links, and the accounting status. Refusals on the causal, a locked coupon or a
// locked order clear the form again.
bool Movimento_magazzino::Carica_record(uint32_t record)
{
    Tabella &m = d->movmag;
    m.Go(record);
    if (m.Eof() || m.IsDeleted())
        return false;
    // A record that is gone returns before this point, so the movement on screen stays. From here
    // the old state is dropped and the header is made current again before it is read.
    Nuovo();
    m.Go(record);
    // The images a later save compares with: the records as read here.
    d->immagine_testata = Impl::immagineRecord(m);
    Testata_movimento &t = testata;
    t.numero = m.GetLong("N_REGISTRA");
    t.data = m.GetDate("DATA_REG");
    t.mmcc = m.GetInteger("MMCC");
    t.ssss = m.GetInteger("SSSS");
    t.pagamento = m.GetInteger("PAGAMENTO");
    t.dep_entra = Deposito_valido(m.GetInteger("DEP_ENTRA"));
    t.dep_esce = Deposito_valido(m.GetInteger("DEP_ESCE"));
    t.listino = std::max(1, m.GetInteger("LISTINO"));
    t.sconto1 = m.GetDouble("SCONTO1");
    t.sconto2 = m.GetDouble("SCONTO2");
    t.scontopag = m.GetDouble("SCONTOPAG");
    t.n_document = m.GetLong("N_DOCUMENT");
    t.data_doc = m.GetDate("DATA_DOC");
    t.numfat = m.GetLong("NUMFAT");
    t.datfat = m.GetDate("DATFAT");
    t.commessa = m.GetLong("COMMESSA");
    t.codper = m.GetLong("CODPER");
    t.n_lavoffic = m.GetLong("N_LAVOFFIC");
    // Fields the data upgrade adds to older headers.
    t.ncard = int(Campo_numero_facoltativo(m, campi_movmag_aggiunti.ncard));
    t.cfidelity = Campo_testo_facoltativo(m, campi_movmag_aggiunti.cfidelity);
    t.sco_n = Campo_testo_facoltativo(m, campi_movmag_aggiunti.sco_n);
    t.sco_d = Campo_data_facoltativo(m, campi_movmag_aggiunti.sco_d);
    t.tipopagcas = m.GetTrimString("TIPOPAGCAS");
    const QString tipo_salvato = m.GetTrimString("TIPO").toUpper();
    const int codice_causale = m.GetInteger("CAUSALE");
    // Copies, because testata is edited afterwards while the reversal values the stored lines with
    // the discounts they were posted with.
    d->sconti_salvati = {t.sconto1, t.sconto2, t.scontopag};
    d->dep_entra_salvato = t.dep_entra;
    d->dep_esce_salvato = t.dep_esce;
    d->imponibile_salvato = m.GetDouble("TIMP");
    const QString scelta_salvata = m.GetTrimString("SCELTACF").toUpper();
    if (!Applica_causale(codice_causale, false)) {
        // Written by another document: shown with its partner, never applied.
        causale = {};
        causale.codice = codice_causale;
        causale.tipo = tipo_salvato;
        if ((scelta_salvata == u"C" || scelta_salvata == u"F") && !(tipo_salvato == u"I" && t.mmcc == 0 && t.ssss == 0))
            causale.cli_for = scelta_salvata;
        testata.causale = codice_causale;
    } else if (causale.tipo != tipo_salvato || causale.cli_for != scelta_salvata) {
        // The causal changed its kind since: its signs would not reverse what was posted.
        Mostra_messaggio(causale.tipo != tipo_salvato
                             ? QStringLiteral("ATTENZIONE ! Tipo Causale n° ") + QString::number(codice_causale) +
                                   QStringLiteral(" incongruente. Impossibile visualizzare il documento")
                             : QStringLiteral("ATTENZIONE ! Causale n° ") + QString::number(codice_causale) +
                                   QStringLiteral(" con tipo Cliente/Fornitore incongruente. Impossibile "
                                                  "visualizzare il documento"));
        Nuovo();
        return false;
    }
    d->causale_salvata = codice_causale;
    // t refers to testata itself, so number and date are copied before the callback. If the form
    // cleared or replaced the movement meanwhile, the copies no longer match and loading stops
    // without writing lines into the new document.
    const int t_numero = t.numero;
    const QDate t_data = t.data;
    if (testata_letta) {
        testata_letta();
        // The form gave up the load while showing the header.
        if (testata.numero != t_numero || testata.data != t_data)
            return false;
    }
    // The job sheet or coupon this movement unloaded.
    if ((causale.officina == u"S" || causale.officina == u"T") && t.n_lavoffic > 0) {
        const bool tagliando = causale.officina == u"T";
        Tabella &o = d->testateOfficina(tagliando);
        o.Refresh();
        o.SetOrder(1);
        o.SetSoftSeek(true);
        o.Seek(Numero_con_spazi(t.n_lavoffic, 6));
        o.SetSoftSeek(false);
        // By its number; among equal numbers the one this movement unloaded.
        for (; !o.Eof() && o.GetLong("NUMERO") == t.n_lavoffic; o.Skip(1)) {
            // The first sheet with the number is kept as a fallback. The search goes on for one
            // whose document number and date point back to this movement, and that one replaces
            // it.
            if (t.record_scheda == 0)
                t.record_scheda = o.RecNo();
            if (o.GetLong(tagliando ? "NDOC" : "NUMDOC") == t.numero &&
                o.GetDate(tagliando ? "DDOC" : "DATADOC") == t.data) {
                t.record_scheda = o.RecNo();
                break;
            }
        }
        // A sheet that is missing is reported, record_scheda stays 0 and the load continues, so a
        // later deletion has no sheet to give back. A coupon must also be locked here; if another
        // user holds it the whole load is given up.
        if (t.record_scheda == 0)
            Mostra_messaggio((tagliando ? QStringLiteral("ATTENZIONE ! N° Tagliando ")
                                        : QStringLiteral("ATTENZIONE ! N° Scheda Officina ")) +
                             QString::number(t.n_lavoffic) + QStringLiteral(" inesistente in archivio."));
        else if (tagliando && !o.Rlock(t.record_scheda)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tagliando n° ") + QString::number(t.n_lavoffic) +
                             QStringLiteral(" bloccato da altro utente.\n\nImpossibile visualizzare il documento."));
            Nuovo();
            return false;
        }
    }
    // The card the movement charged.
    if (t.ncard > 0) {
        const uint32_t carta =
            t.mmcc > 0 && t.ssss > 0 ? Seleziona_carta_fedelta(t.mmcc, t.ssss, t.ncard, false, &d->clicard, true) : 0;
        // Remembered even when the causal no longer uses cards: the reversal looks at this record
        // alone, so the amount charged at the time is still taken off.
        d->carta_salvata = carta;
        Carta_documento_caricato(carta, causale.card, QStringLiteral("Movimento"), t.ncard, t.record_carta);
    }

    // Lines, in key order while number and date still match.
    const Impl::Operazione operazione(*d);
    Tabella &r = d->movdet;
    Tabella &b = d->buffer;
    r.Refresh();
    r.SetOrder(1);
    r.SetSoftSeek(true);
    r.Seek(Chiave_numero_data(t.numero, t.data));
    r.SetSoftSeek(false);
    const Copia_riga_documento copia(b, r);
    const bool con_depositi = d->impostazione("DEPOSITI") || d->impostazione("COLORI") || d->impostazione("TAGLIE");
    for (; !r.Eof() && r.GetLong("N_REGISTRA") == t.numero && r.GetDate("DATA_REG") == t.data; r.Skip(1)) {
        const uint32_t punta = r.RecNo();
        if (riga_letta)
            riga_letta(r.GetTrimString("ARTICOLO"));
        // One image per live line, under its record number. PUNTA in the buffer line carries the
        // same number, and through it the save finds the record to reverse and rewrite.
        if (!r.IsDeleted())
            d->immagini_righe[punta] = Impl::immagineRecord(r);
        b.AppendBlank();
        copia.Copia(b, r);
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        const QString codice = r.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        uint32_t recart = 0;
        if (speciale.isEmpty()) {
            recart = d->cercaCodice(tipo, codice);
            if (tipo == u"V" && recart) {
                b.ReplaceDouble(campi_b.tipocodice, d->artvar.GetInteger("TIPOCODICE"));
                b.ReplaceDouble(campi_b.tipoinp, d->artvar.GetInteger("TIPOINP"));
            }
        }
        // A code no longer on file gives 0. The line can still be shown, the reversal skips its
        // stock effect, and a save is refused by Riepilogo until the code is changed. RECARTPRE
        // keeps the stored item when the operator puts another code on the line.
        b.ReplaceDouble(campi_b.recart, recart);
        b.ReplaceDouble(campi_b.recartpre, recart);
        b.ReplaceString(campi_b.tipopre, tipo);
        b.ReplaceDouble(campi_b.punta, punta);
        // An article's or vehicle's group, class, location, deposit row and
        // frame as they are now (none for a code no longer on file): the
        // posting reverses the stored line on that frame.
        if (tipo == u"A" || tipo == u"M") {
            QString gruppo, classe, ubicazione;
            uint32_t depart = 0, rectel = 0;
            if (recart > 0) {
                Tabella &a = d->tabellaArticoli(tipo);
                if (a.RecNo() != recart || a.Eof())
                    a.Go(recart);
                gruppo = a.GetTrimString("GRUPPO").toUpper();
                classe = a.GetTrimString("CLASSE").toUpper();
                if (tipo == u"A")
                    ubicazione = a.GetTrimString("UBICAZIONE");
                // The current and the PRE columns start equal. Editing changes the first, while
                // the second keeps naming the deposit row and frame that the stored line used.
                if (con_depositi)
                    depart = uint32_t(std::max(0, Trova_deposito(tipo, codice, &d->depositi)));
                const QString telaio = r.GetTrimString("TELAIO").toUpper();
                Tabella &mt = d->mezzitel;
                if (tipo == u"M" && !telaio.isEmpty()) {
                    mt.Refresh();
                    mt.SetOrder(1);
                    if (mt.Seek(codice.toUpper().leftJustified(20, u' ', true) + telaio))
                        rectel = mt.RecNo();
                }
            }
            b.ReplaceString(campi_b.gruppo, gruppo);
            b.ReplaceString("CLASSE", classe);
            b.ReplaceString("UBICAZIONE", ubicazione);
            b.ReplaceDouble("DEPART", depart);
            b.ReplaceDouble("DEPARTPRE", depart);
            b.ReplaceDouble(campi_b.rectel, rectel);
            b.ReplaceDouble("RECTELPRE", rectel);
        }
        // VAT-inclusive price and amount from the stored net ones (a priced
        // line's amount follows from its price below).
        const double aliquota = d->aliquota(b);
        b.ReplaceDouble(
            campi_b.preiva,
            Arrotonda(2, b.GetDouble(campi_b.prezzo) + Calcola_percentuale(2, b.GetDouble(campi_b.prezzo), aliquota)));
        if (speciale == u".3" || rigaAImporto(b))
            b.ReplaceDouble(campi_b.impiva,
                            Arrotonda(2, b.GetDouble(campi_b.importo) +
                                             Calcola_percentuale(2, b.GetDouble(campi_b.importo), aliquota)));
        // Works the reference price back from the stored amount: 30 for 4 pieces gives 7.50. A
        // quantity of 0 gives 0 and avoids the division.
        b.ReplaceDouble(campi_b.lp_prezzo,
                        tipo == u"A" && Vendita_dettaglio() && b.GetDouble(campi_b.qta) != 0
                            ? Arrotonda(4, Campo_numero_facoltativo(b, campi_b.lp_importo) / b.GetDouble(campi_b.qta))
                            : 0.0);
        b.Commit();
        // The order's header could not be locked. Keeping the lines read so far would leave half a
        // movement on screen, so everything is cleared.
        if (!Riferimento_ordine(tipo_salvato)) {
            Nuovo();
            return false;
        }
        Calcola_importo_riga();
        // The totals as the lines go in (Calcola_totali's walk, once).
        if (rigaNeiTotali(b))
            Somma_riga(totali, b, 1.0);
        // The lookups above may have moved MOVDET. The walk returns to the line just copied, or
        // Skip would go on from somewhere else and miss or repeat lines.
        if (r.RecNo() != punta)
            r.Go(punta);
    }
    b.GoTop();

    // Accounting hand-over record and its status.
    d->record_totfat = 0;
    m_contabilizzato = false;
    // The hand-over record is keyed by document date, number and causal. record_totfat is kept
    // even when accounting has not taken it yet, because the save rewrites or deletes that record
    // and locks it by number.
    if (t.n_document > 0 && t.data_doc.isValid()) {
        Tabella &tf = d->totfat;
        tf.Refresh();
        tf.SetOrder(1);
        if (tf.Seek(Data_chiave(t.data_doc) + Numero_con_spazi(t.n_document, 6) +
                    Numero_con_spazi(codice_causale, 3))) {
            d->record_totfat = tf.RecNo();
            m_contabilizzato = tf.GetInteger("STATUS") > 0;
        }
    }
    if (m_contabilizzato)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento già contabilizzato"));
    m_record_testata = record;
    // A snapshot of the orders linked by the stored lines. ordini_presi can change during editing,
    // and the posting compares both lists, so an order that lost its last line still has its state
    // worked out.
    d->ordini_caricati = ordini_presi;
    // The line loop has already summed the amounts, so only the derived totals are missing.
    CalcoloTotali();
    return true;
}

void Movimento_magazzino::Imposta_cassa(const Impostazioni_cassa &c)
{
    d->cassa = c;
    registratore = c.registratore;
    reparti_iva.clear();
    for (const QString &r : c.reparti)
        reparti_iva << r;
}

const Impostazioni_cassa &Movimento_magazzino::Cassa() const
{
    return d->cassa;
}

const QString &Movimento_magazzino::Descrizione_pagamento_cassa() const
{
    return d->pagamento.descrizione;
}

// Ties a loaded line to its order line, or empties the reference when the order or that line no
// longer exists. True also when there is nothing to tie, such as a line without an order or a
// causal without a partner. False means that another user holds the order.
bool Movimento_magazzino::Riferimento_ordine(const QString &tipo_salvato)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    const int ordine = b.GetInteger(campi_b.ordine);
    const bool modificabile = tipo_salvato.size() == 1 && QStringLiteral("MCSVJ").contains(tipo_salvato);
    if (ordine <= 0 || causale.cli_for.isEmpty() || !modificabile ||
        Codice_riga_speciale(b.GetTrimString(campi_b.articolo)) == u".3")
        return true;
    const bool clienti = causale.cli_for == u"C";
    Tabella &testate = clienti ? x.ordcli : x.ordfor;
    Tabella &righe = clienti ? x.ordmovc : x.ordmovf;
    const QString data = Data_testo(b.GetDate(campi_b.dataord));
    const QString chiave = Numero_con_spazi(ordine, 6) + Data_chiave(b.GetDate(campi_b.dataord));
    // Each order is looked up once per load: "number+date R record X".
    uint32_t testata_ordine = 0;
    const qsizetype k = x.ordini_cercati.indexOf(chiave);
    if (k >= 0) {
        // An entry is the 14-character key, "R", six digits and "X", so the record number starts
        // 15 characters after the key. An order that was not found is remembered as 000000 and is
        // not searched again for the next line.
        testata_ordine = uint32_t(x.ordini_cercati.mid(k + 15, 6).toInt());
    } else {
        testata_ordine = uint32_t(std::max(0, Trova_ordine(ordine, data, causale.cli_for, &testate, false, true)));
        x.ordini_cercati += chiave + u'R' + Numero_con_zeri(testata_ordine, 6) + u'X';
    }
    const uint32_t riga = testata_ordine
                              ? Controllo_riferimento_ordine(righe, {.numero = ordine,
                                                                     .dettaglio = b.GetInteger(campi_b.dettaglio),
                                                                     .data = data,
                                                                     .tipo = b.GetTrimString(campi_b.tipo),
                                                                     .articolo = b.GetTrimString(campi_b.articolo),
                                                                     .messaggi = false})
                              : 0;
    if (testata_ordine == 0 || riga == 0) {
        // The reference is removed in the buffer only. Left in place it would make the posting
        // look for an order line that no longer exists.
        b.ReplaceLong("ORDINE", 0);
        b.ReplaceDouble(campi_b.dettaglio, 0);
        b.ReplaceDate(campi_b.dataord, QDate());
        b.ReplaceString(campi_b.siglaord, QString());
    } else {
        // The stored quantity becomes the ceiling that Controlla_valore applies: a line that
        // delivered 5 can be lowered but not raised above 5.
        b.ReplaceDouble(campi_b.qtapre, b.GetDouble(campi_b.qta));
    }
    // RECOCF follows the edits, while RECOCFPRE keeps the order line that the stored quantity was
    // delivered to and has to be given back to.
    b.ReplaceDouble(campi_b.recocf, riga);
    b.ReplaceDouble(campi_b.recocfpre, riga);
    b.Commit();
    // An order is entered and locked at its first line; further lines of the same order find its
    // key and skip the lock. The entry is made before the lock is tried, which does no harm
    // because a refusal makes the caller clear the list.
    if (testata_ordine && riga && !ordini_presi.contains(chiave)) {
        ordini_presi += chiave + u'R' + Numero_con_zeri(testata_ordine, 6) + u'X';
        if (!testate.Rlock(testata_ordine)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dettaglio Ordine n° ") + QString::number(ordine) +
                             QStringLiteral(" bloccato da altro utente.\n\nImpossibile visualizzare il documento."));
            return false;
        }
    }
    return true;
}

// Finds the record of the next movement in the direction of verso, in index order, without loading
// it; Carica_record is for that. Headers of kinds not accepted below or without a positive number
// are passed over. 0 means none, or that the caller gave up.
uint32_t Movimento_magazzino::Scorri(int verso, const std::function<bool()> &abbandona)
{
    if (!Caricato())
        return 0;
    Tabella &m = d->movmag;
    m.Refresh();
    m.SetOrder(1);
    m.Go(m_record_testata);
    for (m.Skip(verso); !m.Eof() && !m.Bof(); m.Skip(verso)) {
        if (abbandona && abbandona())
            return 0;
        const QString tipo = m.GetTrimString("TIPO").toUpper();
        if (tipo.size() == 1 && QStringLiteral("MCSV").contains(tipo) && m.GetLong("N_REGISTRA") > 0)
            return m.RecNo();
    }
    // Past the end the loaded header stays current.
    m.Go(m_record_testata);
    return 0;
}

namespace {

// One posting of a stock movement's lines and header, inside the open
// bracket and under the save locks.
struct Posta
{
    Movimento_magazzino::Impl &d;
    Movimento_magazzino &mov;
    Registrazione &reg;
    Magazzino_documento mag;
    Anni_ultimo_costo anni{}; // the earlier years, looked up once per save
    // Lines posted whose last cost is worked out once per article after the
    // last line (rinvia on): the cost depends on MOVDET only.
    struct Costo_rinviato
    {
        QString tipo;
        uint32_t record_articolo = 0, riga = 0;
    };
    bool rinvia = false;
    std::vector<Costo_rinviato> rinviati{};
    // The last buffer line that names each item (kind M, record), as the
    // line or as the stored line it replaces: the line that posts an item
    // last writes its cost with its progressives, in the one commit.
    std::map<std::pair<bool, uint32_t>, uint32_t> ultima_riga{};

    bool costoInsieme(const QString &tipo, uint32_t recart, uint32_t riga_buffer) const
    {
        if (!rinvia)
            return true;
        const auto it = ultima_riga.find({tipo == u"M", recart});
        return it != ultima_riga.end() && it->second == riga_buffer;
    }

    // The progressives of a new line with its item's last cost in the same
    // row write (the deposits and the supplier's cost row after it).
    bool progressiviConCosto(const Movimento_riga &m, uint32_t scritta)
    {
        const bool a = m.tipo == u"A";
        // This write settles the item's cost, so a request left by an earlier line is dropped;
        // otherwise costiRinviati would work it out a second time.
        std::erase_if(rinviati, [&](const Costo_rinviato &c) {
            return c.record_articolo == m.record_articolo && c.tipo == m.tipo;
        });
        if (d.movdet.RecNo() != scritta || d.movdet.Eof())
            d.movdet.Go(scritta);
        Tabella &articoli = a ? d.articoli : d.mezzi;
        Costo_fornitore fornitore;
        // Called by Progressivi while it has the item's row open. The cost computed from the line
        // in MOVDET is put in that same row, so the item is written once. The supplier's cost is
        // collected in fornitore and written afterwards.
        const auto con_costo = [&](Riga_progressivi &riga) {
            Ultimo_costo_in_riga(d.movdet, d.causamag, articoli, riga, parametriCosto(true, m.tipo, m.record_articolo),
                                 fornitore);
        };
        return mag.Progressivi(m, con_costo) && Scrivi_costo_fornitore(d.fornalt, fornitore);
    }

    Parametri_ultimo_costo parametriCosto(bool mantieni, const QString &tipo, uint32_t recart)
    {
        // Supplier costs exist for articles only; a vehicle passes no FORNALT and a zero partner.
        // mantieni true counts the line itself among the loads, false leaves it out, as a deletion
        // needs.
        const bool a = tipo == u"A";
        return {.record_articolo = recart,
                .tipo = tipo,
                .mantieni = mantieni,
                .fornalt = a ? &d.fornalt : nullptr,
                .areedit = &d.areedit,
                .precedente = &d.movpre,
                .ditta = &d.ditta,
                .mmcc = a ? mov.testata.mmcc : 0,
                .ssss = a ? mov.testata.ssss : 0,
                .anni = &anni};
    }

    bool costoRiga(const QString &tipo, uint32_t recart, uint32_t riga)
    {
        // While costs are deferred there is one pending entry per item, moved forward to the
        // latest line. Ten lines of the same article thus lead to a single calculation.
        if (!rinvia)
            return ultimoCosto(true, tipo, recart, riga);
        for (Costo_rinviato &c : rinviati)
            if (c.record_articolo == recart && c.tipo == tipo) {
                c.riga = riga;
                return true;
            }
        rinviati.push_back({tipo, recart, riga});
        return true;
    }

    bool costiRinviati()
    {
        for (const Costo_rinviato &c : rinviati)
            if (!ultimoCosto(true, c.tipo, c.record_articolo, c.riga))
                return false;
        rinviati.clear();
        return true;
    }

    bool ultimoCosto(bool mantieni, const QString &tipo, uint32_t recart, uint32_t punta)
    {
        // The line just written is current still.
        if (d.movdet.RecNo() != punta || d.movdet.Eof())
            d.movdet.Go(punta);
        if (d.causamag.RecNo() != uint32_t(mov.causale.codice))
            d.causamag.Go(uint32_t(mov.causale.codice));
        return Aggiorna_ultimo_costo(d.movdet, d.causamag, tipo == u"A" ? d.articoli : d.mezzi,
                                     parametriCosto(mantieni, tipo, recart));
    }

    // Reverses what the stored line pre.punta posted (stored header values),
    // its order line included.
    bool storna(const Riga_precedente &pre, bool togli)
    {
        const uint32_t punta = pre.punta;
        const QString &tipopre = pre.tipo;
        const uint32_t recartpre = pre.record_articolo;
        Tabella &r = d.movdet;
        r.Go(punta);
        if (r.Eof())
            return true;
        const QString speciale = Codice_riga_speciale(r.GetTrimString("ARTICOLO"));
        const double qta = r.GetDouble("QTA");
        // applica false turns the signs round. Deposits and header discounts are those kept at
        // load time, since testata may already carry the new ones: goods that left deposit 1 go
        // back to 1 even if the header now says 2.
        if (!rigaSpeciale(speciale) && speciale != u".2" && recartpre > 0 && (tipopre == u"A" || tipopre == u"M")) {
            // The frame counts for a vehicle only, the size and the lot for an article only.
            const Magazzino_testata salvata{.applica = false,
                                            .deposito_entrata = d.dep_entra_salvato,
                                            .deposito_uscita = d.dep_esce_salvato,
                                            .mmcc = mov.testata.mmcc,
                                            .ssss = mov.testata.ssss};
            if (!mag.Riga(Movimento_riga_record(r, salvata, tipopre, recartpre, pre.record_telaio,
                                                valoreRiga(r, false, d.sconti_salvati))))
                return false;
        }
        // The delivered quantity goes back to the order line linked at load time, for which the
        // buffer line may meanwhile name another.
        if (!mov.causale.cli_for.isEmpty() && !rigaSpeciale(speciale) && pre.riga_ordine > 0) {
            Tabelle_ordine t = d.ordini(mov.causale);
            if (!Storna_consegna_ordine(t, pre.riga_ordine, qta))
                return false;
        }
        if (togli) {
            // The last cost comes from the remaining loads, this one left out
            // (lines of the article posted before it included).
            std::erase_if(rinviati,
                          [&](const Costo_rinviato &c) { return c.record_articolo == recartpre && c.tipo == tipopre; });
            // Runs while the record still exists, with mantieni false so that its own cost is
            // ignored. The record is deleted last because the steps above read it.
            if ((tipopre == u"A" || tipopre == u"M") && recartpre > 0 && !ultimoCosto(false, tipopre, recartpre, punta))
                return false;
            Elimina_record_documento(reg, r, punta);
        }
        return true;
    }
};

} // namespace

// State of one validation's line pass.
struct Movimento_magazzino::Stato_righe
{
    bool validazione = true;
    bool vendita = false;
    QString sco_merce;
    double ricarico_minimo = 0;
    Righe_viste viste;
    // The number of lines with goods on them. Descriptions and charges by amount are not counted,
    // and a save that ends with 0 is refused.
    int dettagli = 0;
    bool tutte_merce = true;
    double sconti_ivati = 0;    // per line IMPIVA - net VAT-inclusive
    uint32_t prima_ivata = 0;   // first line with a net VAT-inclusive amount
    // Retail fills the VAT-inclusive set and the other causals the net one, so one of the two
    // stays empty in a given run.
    Riepilogo_iva netto, ivato; // the two slot sets
    // The line being checked, as the walk read it: kind (upper case), code
    // and its special code.
    QString tipo, codice, speciale;
};

// Checks the current line, asking where a value is merely unusual. False stops the save with the
// message already shown; the caller names the control to focus. s carries what the earlier lines
// have shown, for the checks on repeated articles, frames and zero prices.
bool Movimento_magazzino::Controlla_riga(uint32_t i, Stato_righe &s)
{
    Tabella &b = d->buffer;
    const bool vendita = s.vendita;
    const QString &tipo = s.tipo;
    const QString &codice = s.codice;
    const QString &speciale = s.speciale;
    const int tipocodice = b.GetInteger(campi_b.tipocodice), tipoinp = b.GetInteger(campi_b.tipoinp);
    // semplice marks a line that lives by quantity and price, and spesa one that lives by its
    // amount. The quantity and price checks apply to the first and the amount checks to the
    // second, so a charge with quantity 0 is not stopped for that.
    const bool a_importo = tipo == u"V" && tipocodice != 0 && tipoinp != 0;
    const bool semplice = !rigaSpeciale(speciale) && !a_importo;
    const bool spesa = speciale == u".1" || speciale == u".5" || (tipocodice == 1 && tipoinp == 1);
    const QString um = b.GetTrimString(campi_b.um).toUpper();
    const QString iva = b.GetTrimString(campi_b.iva).toUpper();
    const double qta = b.GetDouble(campi_b.qta), prezzo = b.GetDouble(campi_b.prezzo),
                 importo = b.GetDouble(campi_b.importo);
    const bool cassa = Cassa_attiva();
    // The message parts are built only for a message.
    const auto riga = [i] { return Suffisso_riga(i); };
    const auto con_codice = [&codice] { return QStringLiteral("Codice \"") + codice + QStringLiteral("\""); };
    const QString impossibile = QStringLiteral("\n\nImpossibile confermare");
    auto rifiuta = [](const QString &testo) {
        Mostra_messaggio(testo);
        return false;
    };
    if (codice.isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! Codice non specificato") + riga());
    // Zero is refused outright. A negative quantity is refused when a receipt will be issued and
    // is otherwise accepted after a question.
    if (semplice && qta == 0)
        return rifiuta(QStringLiteral("ATTENZIONE !\n\n") + con_codice() + QStringLiteral(" con qtà non specificata") +
                       riga() + impossibile);
    if (semplice && qta < 0 && cassa)
        return rifiuta(QStringLiteral("ATTENZIONE !\n\n") + con_codice() +
                       QStringLiteral(" con qtà non specificata o minore di zero") + riga() + impossibile);
    if (semplice && qta < 0 &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE ! ") + con_codice() +
                            QStringLiteral(" con qtà minore di zero. Accetti ?") + riga(),
                        QStringLiteral("Controllo"), 292) != Si)
        return false;
    // The counter sale tells its lines in its own words.
    const bool banco = scontrino_banco;
    if (speciale != u".3" && iva.isEmpty())
        return rifiuta(banco ? QStringLiteral("ATTENZIONE ! ") + con_codice() +
                                   QStringLiteral(" con codice IVA non specificato") + riga()
                             : QStringLiteral("ATTENZIONE !\n\n") + con_codice() +
                                   QStringLiteral(" con codice IVA non specificato") + riga() + impossibile);
    // A receipt prints its lines by VAT department, so the line's code has to be one of those
    // configured on the register.
    if (vendita && cassa && !iva.isEmpty()) {
        bool reparto = false;
        for (const QString &r : reparti_iva)
            reparto = reparto || r.trimmed().toUpper() == iva;
        if (!reparto)
            return rifiuta(QStringLiteral("ATTENZIONE !\n\nCodice IVA  ") + iva +
                           QStringLiteral(" non impostato per la stampa dello Scontrino Fiscale") + riga() +
                           impossibile);
    }
    if (semplice && prezzo < 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! ") + con_codice() + QStringLiteral(" con prezzo minore di zero.") +
                       (banco ? riga() : impossibile));
    // Prezzo_zero may let the line pass or stop it. It is consulted when the causal carries values
    // or the line is a sale; a movement of quantities alone is not questioned about prices.
    if ((causale.valorizzata || vendita) && speciale != u".1" && speciale != u".3" && speciale != u".5" && !a_importo &&
        prezzo == 0 && !s.viste.Prezzo_zero(i, codice, b.GetTrimString(campi_b.desc)))
        return false;
    // Skipped for an exempt customer and when no minimum markup is set. A retail line is passed
    // with imponibile set, which the other causals leave off.
    if (!testata.cliente_esente && tipo == u"A" && s.ricarico_minimo > 0 && (vendita || causale.tipo == u"S") &&
        !Controllo_prezzo_minimo(d->articoli, &d->tab_cls,
                                 {.riga = Prezzo_della_riga(b),
                                  .ricarico_minimo = s.ricarico_minimo,
                                  .numero_riga = int(i),
                                  .imponibile = vendita}))
        return false;
    // Amounts of charges in three steps: outside retail a value at or below 0 is a question, in
    // retail with the register it is refused, and in retail without the register only 0 is
    // refused, so a negative charge can pass there.
    if (causale.valorizzata && !vendita && spesa && importo <= 0 &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE ! ") + con_codice() +
                            QStringLiteral(" con importo non specificato o minore di zero") + riga() +
                            QStringLiteral(". Accetti ?"),
                        QStringLiteral("Controllo"), 292) != Si)
        return false;
    if (vendita && spesa && importo <= 0 && cassa)
        return rifiuta(QStringLiteral("ATTENZIONE ! ") + con_codice() +
                       QStringLiteral(" con importo non specificato o minore di zero") + riga() + impossibile);
    if (vendita && spesa && importo == 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! ") + con_codice() + QStringLiteral(" con importo non specificato") +
                       riga() + (banco ? QString() : impossibile));
    // The same article on several lines is checked, except in retail when codici_uguali allows it.
    if (tipo == u"A" && (!codici_uguali || !vendita) && !s.viste.Articolo(i, codice, b.GetTrimString(campi_b.desc)))
        return false;
    // Each vehicle line goes through the frame check, as one frame is one physical vehicle and
    // cannot be moved twice in a document. A returned text is the reason for the refusal.
    if (tipo == u"M") {
        const QString rifiuto = s.viste.Telaio(i, codice, b.GetTrimString(campi_b.telaio), true);
        if (!rifiuto.isEmpty())
            return rifiuta(rifiuto);
    }
    if (!(speciale == u".1" || speciale == u".3" || speciale == u".5" || a_importo))
        ++s.dettagli;
    // Remembers that the document mixes charges with goods; the cent correction at the end of
    // Riepilogo depends on it.
    if (tipocodice == 1 || speciale == u".1" || speciale == u".5")
        s.tutte_merce = false;
    // Gifts cannot be sold in retail, and a line of unit SM needs SCO_MERCE filled in the
    // settings.
    if (um == u"OM" && vendita)
        return rifiuta(
            QStringLiteral("ATTENZIONE ! Impossibile selezionare codici con Omaggi per la Vendita al Dettaglio") +
            riga());
    if (um == u"SM" && s.sco_merce.isEmpty())
        return rifiuta(Testo_unita_errata(codice, um, i));
    return true;
}

// Builds the VAT slots, the document totals and the split by revenue account. With validazione it
// also checks the lines and writes into the buffer the values that the posting stores; without it
// (the F8 summary) the line amounts are only read. False means a refusal that has been shown.
bool Movimento_magazzino::Riepilogo(bool validazione)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    Stato_righe s;
    s.validazione = validazione;
    s.vendita = Vendita_dettaglio();
    // One walk: each VAT record read once, starting from where the entry found the codes.
    Riepilogo_iva &slot = s.vendita ? s.ivato : s.netto;
    slot.record_codici.record = x.iva_note.record;
    const Giro_iva giro(slot);
    Leggi_impostazioni_magazzino(x.tab_mag);
    s.sco_merce = x.tab_mag.Eof() ? QString() : Campo_maiuscolo(x.tab_mag, "SCO_MERCE");
    s.ricarico_minimo =
        x.tab_mag.Eof() || x.tab_mag.FieldNum("MAGGSCOSTO") <= 0 ? 0.0 : x.tab_mag.GetDouble("MAGGSCOSTO");
    Calcola_totali();
    // Keeps the running totals as they are before the walk. While the lines are read totali
    // collects only the SM discount, and the rest is put back from this copy afterwards.
    const Totali_movimento correnti = totali;
    const double eq = correnti.sconto_equivalente;
    const Sconti_documento sconti{testata.sconto1, testata.sconto2, testata.scontopag};
    const QString testo_sconti = (Decimale_o_vuoto(testata.sconto1) + u' ' + Decimale_o_vuoto(testata.sconto2) + u' ' +
                                  Decimale_o_vuoto(testata.scontopag))
                                     .simplified();
    const QString data_doc = testata.data.toString(QStringLiteral("dd.MM.yyyy"));
    QStringList conti;
    std::vector<double> ricavi;
    auto ferma = [&](const QString &testo) {
        if (validazione)
            campo_errore = QStringLiteral("DBG_MOV");
        Mostra_messaggio(testo);
        return false;
    };

    const uint32_t n = b.RecCount();
    for (uint32_t i = 1; i <= n; ++i) {
        if (avanzamento)
            avanzamento(i, n);
        b.Go(i);
        if (b.Eof() || b.IsDeleted() || b.GetInteger(campi_b.eliminato) == 1)
            continue;
        const QString tipo = b.GetTrimString(campi_b.tipo).toUpper();
        const QString articolo = b.GetTrimString(campi_b.articolo);
        const QString speciale = Codice_riga_speciale(articolo);
        // During the save a line without a code is passed over only if quantity and amount are
        // both 0. One with figures goes on to Controlla_riga, which refuses it, so typed values
        // are not lost in silence.
        if (articolo.isEmpty() &&
            (!validazione || (b.GetDouble(campi_b.qta) == 0 && b.GetDouble(campi_b.importo) == 0)))
            continue; // an empty line left by the grid
        if (validazione) {
            if (!articolo.isEmpty() && speciale.isEmpty() && b.GetInteger(campi_b.recart) <= 0)
                return ferma(QStringLiteral("ATTENZIONE ! Codice inesistente alla riga ") + QString::number(i) +
                             QStringLiteral(" : ") + articolo);
            s.tipo = tipo;
            s.codice = articolo;
            s.speciale = speciale;
            if (!Controlla_riga(i, s)) {
                campo_errore = QStringLiteral("DBG_MOV");
                return false;
            }
        }
        const QString um = b.GetTrimString(campi_b.um).toUpper();
        const bool garanzia = b.GetTrimString(campi_b.garanzia).toUpper() == u"S";
        const bool spesa = rigaSpeciale(speciale) || b.GetInteger(campi_b.tipocodice) == 1;
        // Such a line keeps its stored amounts: the header discounts are not applied to charges or
        // to lines without value.
        const bool fissa = senzaValore(um, b.GetString(campi_b.garanzia)) || spesa;
        double netto = b.GetDouble(campi_b.importo), lordo = b.GetDouble(campi_b.impiva);
        if (!fissa) {
            const double qta = b.GetDouble(campi_b.qta), s1 = b.GetDouble(campi_b.sconto1),
                         s2 = b.GetDouble(campi_b.sconto2), sl = b.GetDouble(campi_b.scontolist);
            netto = Importo_riga_record(b, 2, articolo, qta, sconti);
            // The validation's VAT-inclusive amount takes the equivalent
            // discount; the F8 summary the three header discounts in turn.
            lordo = Importo_riga({.modo = 2,
                                  .articolo = articolo,
                                  .quantita = qta,
                                  .prezzo = b.GetDouble(campi_b.preiva),
                                  .sconto1 = s1,
                                  .sconto2 = s2,
                                  .sconto3 = sl,
                                  .sconto_doc1 = validazione ? eq : sconti.s1,
                                  .sconto_doc2 = validazione ? 0.0 : sconti.s2,
                                  .sconto_doc3 = validazione ? 0.0 : sconti.sp});
            // Adds up the discount as rounded on each line. It can differ by a cent or so from the
            // discount worked out on the total, and the difference is settled after the walk.
            s.sconti_ivati = Arrotonda(2, s.sconti_ivati + Arrotonda(2, b.GetDouble(campi_b.impiva) - lordo));
            if (lordo != 0 && s.prima_ivata == 0)
                s.prima_ivata = i;
        }
        // The SM amounts are totalled apart and stay out of the VAT summary below.
        if (speciale != u".3" && um == u"SM")
            totali.sconto_merce = Arrotonda(2, totali.sconto_merce + b.GetDouble(campi_b.importo));
        if (speciale != u".3" && um != u"SM" && !garanzia) {
            // The summary receives the line before and after the header discounts, with VAT for
            // retail and net otherwise. Charges are marked as excluded from discounts, and the
            // unit goes along as the marker by which gifts are told apart.
            Parametri_ripartizione_iva p{.codice_riga = b.GetTrimString(campi_b.iva),
                                         .marcatore = um,
                                         .testo_sconti = testo_sconti,
                                         .data_documento = data_doc,
                                         .importo_prima =
                                             s.vendita ? b.GetDouble(campi_b.impiva) : b.GetDouble(campi_b.importo),
                                         .importo_dopo = s.vendita ? lordo : netto,
                                         .escluso_da_sconti = spesa,
                                         .messaggi = !s.vendita && !validazione};
            Ripartizione_iva_riga(x.tab_iva, s.vendita ? s.ivato : s.netto, p);
            const int stato = p.stato;
            if (validazione && stato == IVA_TROPPI_CODICI)
                return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n"
                                            "Impossibile confermare il Movimento"));
            if (validazione && stato == IVA_CODICE_INESISTENTE)
                return ferma(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + b.GetTrimString(campi_b.iva).toUpper() +
                             QStringLiteral(", alla Riga N° ") + QString::number(i) +
                             QStringLiteral(" inesistente in TABELLA IVA"));
        }
        // The F8 summary ends here for the line. What follows writes to the buffer or serves the
        // posting.
        if (!validazione)
            continue;

        // A transfer is stored as a load, "C". Loads also get the date that last-cost calculations
        // go by: the document's when there is one, else the movement's. Other kinds leave it
        // empty.
        const QString tipomov = causale.tipo == u"C" || causale.tipo == u"M" ? QStringLiteral("C") : causale.tipo;
        b.ReplaceString(campi_b.tipomov, tipomov);
        b.ReplaceDate(campi_b.datacos,
                      tipomov == u"C" ? (testata.data_doc.isValid() ? testata.data_doc : testata.data) : QDate());
        // The net cost exists only for articles and vehicles that are loaded with a value. It
        // takes the line discounts and not the header's.
        const bool costo = tipomov == u"C" && (tipo == u"A" || tipo == u"M") && !fissa;
        b.ReplaceDouble(campi_b.costonet,
                        costo ? Applica_percentuali(QStringLiteral("-"), 4, b.GetDouble(campi_b.prezzo),
                                                    b.GetDouble(campi_b.sconto1), b.GetDouble(campi_b.sconto2),
                                                    b.GetDouble(campi_b.scontolist))
                              : 0.0);
        // IMPORTONET is the value given to the stock progressives, and NETTOIVA the VAT-inclusive
        // amount after the header discounts, which the cent correction below may still adjust on
        // one line.
        b.ReplaceDouble(campi_b.importonet, Arrotonda(2, valoreRiga(b, true, sconti)));
        b.ReplaceDouble(campi_b.nettoiva, lordo);
        b.Commit();

        // A causal posting to goods accounts needs each non-article line's
        // account, present in the chart of accounts.
        if (causale.merci && speciale != u".3" && tipo != u"A") {
            const int mmcc = b.GetInteger(campi_b.mmcc_merci), ssss = b.GetInteger(campi_b.ssss_merci);
            if (mmcc <= 0 || ssss <= 0)
                return ferma(QStringLiteral("ATTENZIONE ! Codice ") + articolo +
                             QStringLiteral(" con codice merci/spese non specificato"));
            Conto_cercato merci{.clienti = &x.clienti,
                                .fornitor = &x.fornitor,
                                .mmcc = mmcc,
                                .ssss = ssss,
                                .tipo = QStringLiteral("P")};
            if (Trova_conto(merci) <= 0)
                return ferma(QStringLiteral("ATTENZIONE ! Codice ") + articolo +
                             QStringLiteral(" con codice merci/spese errato o inesistente"));
            // The account search works on other tables; the line is made current again before its
            // account is read for the split.
            b.Go(i);
        }

        // A line without an account keeps its revenue under the blank key.
        if (um != u"SM" && um != u"OM" && um != u"IM" && !garanzia && netto != 0) {
            const QString conto = Numero_con_spazi(b.GetInteger(campi_b.mmcc_merci), 4) +
                                  Numero_con_spazi(b.GetInteger(campi_b.ssss_merci), 4);
            // Retail starts from the VAT-inclusive amount: 12.20 at 22% gives 10 of revenue. conti
            // and ricavi run in parallel, in order of first appearance, so position k in one
            // belongs to position k in the other.
            const double importo = s.vendita ? Scorporo_iva(2, lordo, x.aliquota(b), 0) : netto;
            const qsizetype k = conti.indexOf(conto);
            if (k < 0) {
                conti << conto;
                ricavi.push_back(Arrotonda(2, importo));
            } else {
                ricavi[size_t(k)] = Arrotonda(2, ricavi[size_t(k)] + importo);
            }
        }
    }
    if (validazione && s.dettagli == 0) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        Mostra_messaggio(scontrino_banco ? QStringLiteral("ATTENZIONE ! Documento senza dettagli.")
                                         : QStringLiteral("ATTENZIONE ! Movimento senza dettagli."));
        return false;
    }

    // Retail: the cent lost by the per-line discounts goes on the first line.
    if (validazione && s.vendita && s.prima_ivata > 0 && !s.tutte_merce) {
        // Three lines of 3.33 with a 10% discount become 3.00 each, a discount of 0.99, while 9.99
        // in total becomes 8.99, a discount of 1.00. The difference of -0.01 goes on the first
        // valued line, which becomes 2.99, and the lines then add up to 8.99.
        const double differenza = Arrotonda(2, s.sconti_ivati - correnti.sconto_lordo);
        if (differenza != 0) {
            b.Go(s.prima_ivata);
            b.ReplaceDouble(campi_b.nettoiva, Arrotonda(2, b.GetDouble(campi_b.nettoiva) + differenza));
            b.Commit();
        }
    }

    // Slots and totals.
    Totali_movimento &t = totali;
    const double sconto_merce = t.sconto_merce;
    // The running totals come back, among them the VAT-inclusive sums and totale_vendita. The net
    // figures are zeroed because the slots below add them up again.
    t = correnti;
    t.tmer = t.tsco = t.tspe = t.tnet = 0;
    t.sconto_merce = sconto_merce;
    t.conti = conti;
    t.ricavi = ricavi;
    Riepilogo_iva &r = s.vendita ? s.ivato : s.netto;
    double merce[6] = {}, spese[6] = {}, netta[6] = {};
    for (QString &a : t.aliquote_slot)
        a.clear();
    for (int k = 0; k < r.usate; ++k) {
        const Riga_riepilogo_iva &g = r.righe[k];
        double sconto = g.sconto, imponibile = g.imponibile, iva = g.iva, omaggi = g.omaggi;
        double iva_omaggi = g.iva_omaggi, iva_costo = g.iva_omaggi_costo;
        merce[k] = g.merce;
        spese[k] = Arrotonda(2, g.esclusi + g.spese_marcate);
        netta[k] = g.merce_netta;
        // A retail slot arrives with VAT included and is split here. Goods of 122 at 22% with a
        // 10% discount give 100 net, 10 of discount, 90 taxable and 19.80 of VAT. A slot with rate
        // 0 needs no split and is used as it is.
        if (s.vendita && g.aliquota != 0) {
            merce[k] = Scorporo_iva(2, g.merce, g.aliquota, 0);
            const double dopo =
                Importo_riga({.articolo = QStringLiteral("AA"), .quantita = 1, .prezzo = merce[k], .sconto1 = eq});
            sconto = Arrotonda(2, merce[k] - dopo);
            netta[k] = Arrotonda(2, merce[k] - sconto);
            spese[k] = Scorporo_iva(2, Arrotonda(2, g.esclusi + g.spese_marcate), g.aliquota, 0.0049);
            imponibile = Arrotonda(2, netta[k] + spese[k]);
            iva = Calcola_percentuale(2, imponibile, g.aliquota);
            // The F8 summary keeps each slot at its VAT-inclusive taxable:
            // the cent the split loses goes on the VAT.
            if (!validazione) {
                const double differenza = Arrotonda(2, g.imponibile - Arrotonda(2, imponibile + iva));
                if (differenza != 0)
                    iva = Arrotonda(2, iva + differenza);
            }
            omaggi = Scorporo_iva(2, g.omaggi, g.aliquota, 0);
            const double costo = Scorporo_iva(2, g.omaggi_costo, g.aliquota, 0);
            iva_omaggi = Calcola_percentuale(2, Arrotonda(2, omaggi - costo), g.aliquota);
            iva_costo = Calcola_percentuale(2, costo, g.aliquota);
        }
        t.tmer = Arrotonda(2, t.tmer + merce[k]);
        t.tsco = Arrotonda(2, t.tsco + sconto);
        t.tspe = Arrotonda(2, t.tspe + spese[k]);
        t.tnet = Arrotonda(2, t.tnet + netta[k]);
        t.timp = Arrotonda(2, t.timp + imponibile);
        t.base_bollo = Arrotonda(2, t.base_bollo + g.base_bollo_virtuale);
        t.omaggi = Arrotonda(2, t.omaggi + omaggi);
        // The tax of a slot also includes the VAT on gifts, so it can be more than the rate
        // applied to its taxable amount.
        const double iva_slot = Arrotonda(2, iva + iva_omaggi + iva_costo);
        t.tiva = Arrotonda(2, t.tiva + iva_slot);
        t.iva[k] = g.codice.trimmed();
        t.aliquote_slot[k] = g.etichetta;
        t.imponibile[k] = imponibile;
        t.imposta[k] = iva_slot;
        t.merce_slot[k] = merce[k];
        t.sconto_slot[k] = sconto;
        t.spese_slot[k] = spese[k];
        t.netta_slot[k] = netta[k];
        // The discount text comes from the first slot alone.
        if (k == 0)
            t.sconti_slot = g.sconti;
    }
    t.tgen = Arrotonda(2, t.timp + t.tiva);

    // Retail: the sale total the customer pays is the document's; the cent
    // the VAT split lost or gained goes on the goods, else on the charges.
    if (s.vendita) {
        // With VAT split off, 10.01 at 22% becomes 8.20 plus 1.80, that is 10.00. The missing cent
        // goes on goods and taxable amount, so the total is 8.21 plus 1.80 again. Charges take it
        // only when the goods are zero or not larger than the difference.
        const double differenza = Arrotonda(2, t.totale_vendita - t.tgen);
        if (differenza != 0) {
            if (t.tmer > 0 && t.tmer > differenza) {
                t.tmer = Arrotonda(2, t.tmer + differenza);
                t.tnet = Arrotonda(2, t.tnet + differenza);
                t.timp = Arrotonda(2, t.timp + differenza);
                t.imponibile[0] = Arrotonda(2, t.imponibile[0] + differenza);
                t.merce_slot[0] = Arrotonda(2, t.merce_slot[0] + differenza);
                t.netta_slot[0] = Arrotonda(2, t.netta_slot[0] + differenza);
            } else if (t.tspe > 0 && t.tspe > differenza) {
                t.tspe = Arrotonda(2, t.tspe + differenza);
                t.timp = Arrotonda(2, t.timp + differenza);
                t.imponibile[0] = Arrotonda(2, t.imponibile[0] + differenza);
                t.spese_slot[0] = Arrotonda(2, t.spese_slot[0] + differenza);
                // Not on the net goods as well: a cent of the charges there
                // would leave net goods + charges off the taxable (and a
                // movement of charges alone with net goods of -0.01).
            }
            t.tgen = Arrotonda(2, t.timp + t.tiva);
        }
        // The revenue accounts were rounded line by line and have to add up to the taxable amount
        // handed to accounting. The remainder, including the cent moved just above, goes on the
        // first account.
        double somma = 0;
        for (double v : t.ricavi)
            somma = Arrotonda(2, somma + v);
        const double resto = Arrotonda(2, t.timp - somma);
        if (validazione && resto != 0 && !t.ricavi.empty())
            t.ricavi[0] = Arrotonda(2, t.ricavi[0] + resto);
    }
    return true;
}

bool Movimento_magazzino::Totale_documento()
{
    if (!d->aperto || d->buffer.RecCount() == 0) {
        Mostra_messaggio(QStringLiteral("Inserire i dettagli prima di calcolare il Totale Movimento"));
        return false;
    }
    return Riepilogo(false);
}

// Runs the header checks in order and stops at the first refusal, naming the control to focus.
// Some refusals depend on earlier checks, such as the date comparisons that need a valid date.
// Nothing is written, and facts that other workstations can change are checked again by Salva
// under the locks.
bool Movimento_magazzino::Controlla_testata(bool modifica)
{
    Impl &x = *d;
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    auto chiedi = [&](const QString &testo, const QString &titolo, const char *campo) {
        if (Chiedi_conferma(testo, titolo, 292) == Si)
            return true;
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    // The edits as typed; left unread, the applied values stand for them.
    Valori_digitati v = digitati;
    if (!v.letti) {
        v.data = Data_testo(testata.data);
        v.causale = testata.causale;
        v.mmcc = testata.mmcc;
        v.ssss = testata.ssss;
        v.pagamento = testata.pagamento;
        v.n_lavoffic = testata.n_lavoffic;
        v.ncard_attivo = causale.card;
        v.ncard = testata.ncard;
    }
    const bool vendita = Vendita_dettaglio();
    const bool cassa = Cassa_attiva();
    const bool cliente = causale.cli_for == u"C";

    if (modifica && m_contabilizzato)
        return ferma(Testo_contabilizzato, "ME_DATA_REG");
    if (modifica && (causale.tipo.size() != 1 || !QStringLiteral("MCSVJ").contains(causale.tipo)))
        return ferma(QStringLiteral("ATTENZIONE ! Movimento non modificabile"), "ME_DATA_REG");
    if (!testata.data.isValid())
        return ferma(QStringLiteral("ATTENZIONE ! Inserire la data del Movimento"), "ME_DATA_REG");
    // The typed text has to be a complete date already; if completion would change it, what is on
    // screen is not the date that was applied.
    if (Completa_data(v.data) != v.data)
        return ferma(QStringLiteral("ATTENZIONE ! La data del Movimento è errata."), "ME_DATA_REG");
    const QDate inizio = QDate::fromString(Sessione_corrente().Data_inizio_esercizio, QStringLiteral("dd.MM.yyyy"));
    const QDate fine = QDate::fromString(Sessione_corrente().Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    // A limit of the working period that is not set does not restrict the date on that side.
    if ((inizio.isValid() && testata.data < inizio) || (fine.isValid() && testata.data > fine))
        return ferma(QStringLiteral("ATTENZIONE ! Data Movimento inferiore o superiore al periodo di lavoro"),
                     "ME_DATA_REG");
    // The counter sale asks about its document, not the movement.
    if (testata.data > Oggi() &&
        !chiedi(scontrino_banco
                    ? QStringLiteral("ATTENZIONE !\n\nLa Data del Documento è superiore alla data del giorno.\n\nSi è "
                                     "sicuri di emettere il documento con questa data ?")
                    : QStringLiteral("ATTENZIONE !\n\nLa Data del Movimento è superiore alla data del giorno.\n\nSi è "
                                     "sicuri di emettere il documento con questa data ?"),
                scontrino_banco ? QStringLiteral("Documento") : QStringLiteral("Movimento"), "ME_DATA_REG"))
        return false;
    // Three values have to agree: the causal applied, the one in the header and the one shown. A
    // code typed but never applied would otherwise be saved under the rules of the earlier causal.
    if (causale.codice <= 0 || causale.codice != testata.causale || v.causale != causale.codice)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la causale"), "AE_CAUSALE");
    if (!causale.cli_for.isEmpty()) {
        if (v.mmcc <= 0 || v.ssss <= 0)
            return ferma(cliente ? (scontrino_banco ? QStringLiteral("ATTENZIONE ! Selezionare il Cliente.")
                                                    : QStringLiteral("ATTENZIONE ! Selezionare il Cliente"))
                                 : QStringLiteral("ATTENZIONE ! Selezionare il Fornitore"),
                         "AE_MMCC");
        // The typed partner is compared with the applied one for the same reason: prices, card and
        // orders were taken for the partner in testata.
        if (v.mmcc != testata.mmcc || v.ssss != testata.ssss)
            return ferma(cliente ? QStringLiteral("ATTENZIONE ! Cliente errato")
                                 : QStringLiteral("ATTENZIONE ! Fornitore errato"),
                         "AE_MMCC");
        if (v.pagamento_attivo && (v.pagamento <= 0 || v.pagamento != testata.pagamento))
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"), "AE_PAGAMENTO");
    }
    if (causale.officina == u"S" && (v.n_lavoffic <= 0 || v.n_lavoffic != testata.n_lavoffic))
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il n° scheda officina"), "AE_N_LAVOFFIC");
    if (causale.officina == u"T" && (v.n_lavoffic <= 0 || v.n_lavoffic != testata.n_lavoffic))
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il n° tagliando"), "AE_N_LAVOFFIC");
    if (causale.tipo == u"C" && causale.cli_for == u"F" && (testata.n_document <= 0 || !testata.data_doc.isValid()) &&
        !chiedi(QStringLiteral("ATTENZIONE ! Numero o Data del Documento di Carico non specificati. Confermi "
                               "lo stesso ?"),
                QStringLiteral("Controllo"), "AE_N_DOCUMENT"))
        return false;
    if (x.depositi_attivi()) { // the settings read afresh
        x.causamag.Go(uint32_t(causale.codice));
        const QString giacenza = Campo_maiuscolo(x.causamag, "GIACENZA");
        const auto [entra, esce] = Depositi_causale(causale.tipo, giacenza);
        if (entra && Deposito_valido(testata.dep_entra) == 0)
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare il Deposito di Entrata"), "CB_DEP_ENTRA");
        if (esce && Deposito_valido(testata.dep_esce) == 0)
            return ferma(scontrino_banco ? QStringLiteral("ATTENZIONE ! Selezionare il Deposito")
                                         : QStringLiteral("ATTENZIONE ! Selezionare il Deposito di Uscita"),
                         "CB_DEP_ESCE");
        // For a transfer both deposits are required, and they must differ, since moving goods from
        // a deposit to itself would change nothing.
        if (entra && esce && testata.dep_entra == testata.dep_esce)
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare Depositi diversi tra Entrata e Uscita"),
                         "CB_DEP_ENTRA");
    }
    const char *campo_card = v.ncard_attivo ? "AE_NCARD" : "";
    // A typed card counts only when the selection has found its record; without the record the
    // save could neither check the residual amount nor charge the card.
    if (v.ncard != testata.ncard || (v.ncard > 0 && testata.record_carta == 0))
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il N° Card in modo corretto"), campo_card);
    if (causale.card && v.ncard == 0 &&
        !chiedi(QStringLiteral("ATTENZIONE !\n\nN° Card non selezionato.\n\nSi è sicuri di continuare ?"),
                QStringLiteral("Controllo"), campo_card))
        return false;
    // A return sent to the register refers to the original receipt: its number has to be 8
    // characters long and its date present and not later than the movement's.
    if (causale.tipo == u"J" && cassa) {
        if (testata.sco_n.trimmed().size() != 8)
            return ferma(QStringLiteral("ATTENZIONE ! N° Scontrino non specificato o errato."), "ED_SCO_N");
        if (!testata.sco_d.isValid())
            return ferma(QStringLiteral("ATTENZIONE ! Inserire la data dello Scontrino."), "ME_SCO_D");
        if (testata.sco_d > testata.data)
            return ferma(QStringLiteral("ATTENZIONE ! Data Scontrino incongruente."), "ME_SCO_D");
    }
    const QString con_personale = cauxper.trimmed();
    if (!con_personale.isEmpty()) {
        // cauxper lists, as three digits, the causals that need a staff code. If it holds 005 and
        // not 000, causal 5 requires the code and causal 7 refuses one. With 000 in the list the
        // other causals may carry it or not.
        const bool richiesto = con_personale.contains(Numero_con_zeri(causale.codice, 3));
        if (richiesto && testata.codper <= 0)
            return ferma(QStringLiteral("ATTENZIONE ! Codice Personale non specificato."), "AE_CODPER");
        if (!richiesto && !con_personale.contains(QStringLiteral("000")) && testata.codper > 0)
            return ferma(QStringLiteral("ATTENZIONE ! Impossibile specificare il Codice Personale per questa "
                                        "causale."),
                         "AE_CODPER");
    }
    if (controlli_personalizzati && !controlli_personalizzati())
        return false;
    if (!modifica && testata.numero > 0 && !Numero_libero_digitato("AE_N_REGISTRA"))
        return false;
    if (!modifica && !causale.cli_for.isEmpty() && (causale.tipo == u"C" || causale.tipo == u"S")) {
        // Document number and date go together: one without the other is refused, while both
        // missing is accepted, after the question asked above in the case of a supplier load.
        if (testata.n_document > 0 && !testata.data_doc.isValid())
            return ferma(QStringLiteral("ATTENZIONE ! Inserire la data del Documento"), "ME_DATA_DOC");
        if (testata.n_document == 0 && testata.data_doc.isValid())
            return ferma(QStringLiteral("ATTENZIONE ! Inserire il Numero del Documento"), "AE_N_DOCUMENT");
        if (testata.n_document > 0) {
            Tabella &m = x.movmag;
            m.SetOrder(2);
            // Order 2 finds the same document number and date for the same causal and partner. The
            // text is built while MOVMAG still stands on the movement found. Order 1 is restored
            // before anything is shown, because the other searches depend on it.
            const bool trovato = m.Seek(Numero_con_spazi(testata.n_document, 6) + Data_chiave(testata.data_doc) +
                                        Numero_con_spazi(causale.codice, 3) + Numero_con_spazi(testata.mmcc, 4) +
                                        Numero_con_spazi(testata.ssss, 4));
            const QString testo = QStringLiteral("ATTENZIONE !\n\nIl documento selezionato è stato già caricato in "
                                                 "archivio.\nControllare il Movimento n° ") +
                                  QString::number(m.GetLong("N_REGISTRA")) + QStringLiteral(" del ") +
                                  m.GetDateString("DATA_REG");
            m.SetOrder(1);
            if (trovato) {
                // A repeated document is refused for an unload, while for a load the operator may
                // go on.
                if (causale.tipo == u"S")
                    return ferma(testo, "AE_N_DOCUMENT");
                if (!chiedi(testo + QStringLiteral("\n\nSi vuole procedere lo stesso ?"),
                            QStringLiteral(" Verifica documento "), "AE_N_DOCUMENT"))
                    return false;
            }
        }
    }
    // A receipt number given on a new sale has to be a gap in the past: not used by another sale
    // and not above the counter N_SCONTRI.
    if (!modifica && vendita && testata.n_document > 0) {
        QDate data_usata;
        const int usato = Vendita_con_documento(testata.n_document, &data_usata);
        if (usato > 0)
            return ferma(Testo_scontrino_usato(usato, data_usata), "AE_N_DOCUMENT");
        x.tab_mag.GoTop();
        if (testata.n_document > (x.tab_mag.Eof() ? 0 : x.tab_mag.GetLong("N_SCONTRI")))
            return ferma(QStringLiteral("ATTENZIONE ! N° Documento maggiore di quello esistente in tabella"),
                         "AE_N_DOCUMENT");
    }
    return true;
}

// Accepts a typed movement number only if it fills a gap: with the counter at 120, 97 passes when
// unused and 121 is refused. It is called during the header checks and again under the locks, as
// the number may have been taken in between.
bool Movimento_magazzino::Numero_libero_digitato(const char *campo)
{
    QString testo;
    QDate data_usata;
    if (Numero_usato(testata.numero, &data_usata))
        testo = QStringLiteral("ATTENZIONE !\n\nIl N° Movimento selezionato è stato già caricato in "
                               "archivio.\nControllare il Movimento n° ") +
                QString::number(testata.numero) + QStringLiteral(" del ") + Data_testo(data_usata);
    else if (testata.numero > Prossimo_numero() - 1)
        testo = QStringLiteral("ATTENZIONE ! N° Movimento maggiore di quello esistente in tabella");
    if (testo.isEmpty())
        return true;
    Mostra_messaggio(testo);
    campo_errore = QString::fromLatin1(campo);
    return false;
}

// Finds the retail sale that already has a receipt number, whatever its date, and returns its
// movement number, or 0. Other kinds of movement may carry the same document number, so the walk
// passes over them. Order 1 is restored at the end for the searches elsewhere.
int Movimento_magazzino::Vendita_con_documento(int documento, QDate *data)
{
    Tabella &m = d->movmag;
    m.Refresh();
    m.SetOrder(2);
    m.SetSoftSeek(true);
    m.Seek(Numero_con_spazi(documento, 6));
    m.SetSoftSeek(false);
    int trovato = 0;
    for (; !m.Eof() && m.GetLong("N_DOCUMENT") == documento; m.Skip(1))
        if (m.GetTrimString("TIPO").toUpper() == u"V") {
            trovato = m.GetLong("N_REGISTRA");
            if (data)
                *data = m.GetDate("DATA_REG");
            break;
        }
    m.SetOrder(1);
    return trovato;
}

// Saves a new or loaded movement. A refusal before the bracket leaves the tables unwritten; a
// failure inside it is undone by reg.Annulla. True means that the posting is complete, even if the
// receipt sent afterwards failed. After that the movement has to be loaded again before another
// save or a deletion.
bool Movimento_magazzino::Salva()
{
    campo_errore.clear();
    Impl &x = *d;
    const Impl::Operazione operazione(x);
    const bool modifica = Caricato();
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    // The customer exempt from the minimum price (NOTE2 holds "--"): the
    // partner, or on a movement without one the customer of the card.
    testata.cliente_esente = false;
    int mmcc = causale.cli_for == u"C" ? testata.mmcc : 0, ssss = causale.cli_for == u"C" ? testata.ssss : 0;
    if ((mmcc <= 0 || ssss <= 0) && !testata.cfidelity.isEmpty() && (causale.cli_for == u"C" || Vendita_dettaglio()))
        Trova_carta_fedelta(testata.cfidelity, mmcc, ssss, &x.clicard);
    if (mmcc > 0 && ssss > 0) {
        x.clienti.SetOrder(1);
        if (x.clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && x.clienti.FieldNum("NOTE2") > 0)
            testata.cliente_esente = x.clienti.GetString("NOTE2").contains(QStringLiteral("--"));
    }
    if (modifica && x.da_ricaricare)
        return ferma(Testo_da_ricaricare, "ME_DATA_REG");
    // A stored movement is reversed with its own causal's signs.
    if (modifica && causale.codice != d->causale_salvata)
        return ferma(Testo_causale_fissa, "AE_CAUSALE");
    if (!Controlla_testata(modifica))
        return false;
    const bool vendita = Vendita_dettaglio();
    x.scontrino = false;
    x.pagamento = {};
    scontrino_emesso = scontrino_scritto = false;
    // The price-list question of a supplier load; No does not stop the save.
    x.ricalcola_listini =
        opzione_listini && causale.tipo == u"C" && causale.cli_for == u"F" && causale.costo_ult &&
        Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nSi vogliono ricalcolare i Listini degli articoli selezionati ?"),
            QStringLiteral(" per i Listini "), 36) == Si;

    // Line pass: line values, totals, summaries.
    Tabella &b = x.buffer;
    const Sconti_documento sconti{testata.sconto1, testata.sconto2, testata.scontopag};
    // Also writes to the buffer the values that the posting below copies to MOVDET, so it has to
    // succeed before the lines are posted.
    if (!Riepilogo(true))
        return false;
    if (totali.tgen < 0)
        return ferma(QStringLiteral("ATTENZIONE ! Totale del Documento minore di Zero"), "ME_DATA_REG");
    if (totali.tgen == 0 && vendita &&
        Chiedi_conferma(scontrino_banco ? QStringLiteral("ATTENZIONE !\n\nIl Totale del Documento è uguale Zero.\n\nSi "
                                                         "è sicuri di emettere il documento a Zero ?")
                                        : QStringLiteral("ATTENZIONE !\n\nTotale del Documento uguale a Zero. Confermi "
                                                         "lo stesso ?"),
                        scontrino_banco ? QStringLiteral("Documento") : QStringLiteral(" Selezione "), 292) != Si)
        return false;
    // A new sale has no document number yet, so the ordinary test could still say no; vendita
    // makes sure that the account limit below is applied to it.
    const bool con_totfat = Movimento_con_totfat(causale, testata.n_document, testata.data_doc) || vendita;
    // TOTFAT holds twelve revenue accounts (the accounting program's layout):
    // more are refused rather than dropped.
    if (con_totfat && causale.agg_tf && totali.conti.size() > 12)
        return ferma(QStringLiteral("ATTENZIONE !\n\nIl Movimento utilizza più di 12 Codici Ricavi diversi.\n\n"
                                    "Impossibile passare il documento alla contabilità."),
                     "ME_DATA_REG");
    // Asked before the locks are taken, so other workstations are not held up while the operator
    // chooses. It comes after Riepilogo because the dialog needs the total to pay.
    if (!Pagamento_cassa(modifica))
        return false;
    QString errore;
    // The totals are tested against the width of their MOVMAG fields now, while refusing still
    // costs nothing.
    for (auto [campo, valore] : {std::pair{"TMER", totali.tmer}, std::pair{"TNET", totali.tnet},
                                 std::pair{"TIMP", totali.timp}, std::pair{"TGEN", totali.tgen}})
        if (!Valore_nel_campo(x.movmag, campo, valore, errore))
            return ferma(errore, "ME_DATA_REG");

    // Save locks, in the global order.
    Blocchi_documento blocchi;
    const bool tagliando = causale.officina == u"T";
    Tabella &officina = x.testateOfficina(tagliando);
    x.blocchi_movimento(blocchi, causale, modifica ? m_record_testata : 0, true, testata.record_carta,
                        modifica ? 0 : testata.record_scheda);
    const bool lotti = x.lotti();
    // A sheet is unloaded by a new movement. A changed one has already done so and passes 0 in the
    // lock set above.
    const bool scheda = (causale.officina == u"S" || tagliando) && testata.record_scheda > 0 && !modifica;
    std::map<std::pair<bool, uint32_t>, uint32_t> ultima_riga;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof())
            continue;
        const QString tipo = b.GetTrimString(campi_b.tipo).toUpper(),
                      tipopre = b.GetTrimString(campi_b.tipopre).toUpper();
        // The item now on the line and the one stored are both locked: changing a line from X to Y
        // moves the stock of both. ultima_riga is overwritten as the walk goes on, so in the end
        // it holds the last line that names the item.
        if (tipo == u"A" || tipo == u"M") {
            const uint32_t r = uint32_t(std::max(0, b.GetInteger(campi_b.recart)));
            blocchi.Record(tipo == u"A" ? x.articoli : x.mezzi, r);
            ultima_riga[{tipo == u"M", r}] = i;
        }
        if (tipopre == u"A" || tipopre == u"M") {
            const uint32_t r = uint32_t(std::max(0, b.GetInteger(campi_b.recartpre)));
            blocchi.Record(tipopre == u"A" ? x.articoli : x.mezzi, r);
            ultima_riga[{tipopre == u"M", r}] = i;
        }
    }
    if (!blocchi.Prendi()) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        return false;
    }

    // Facts another workstation may have changed, read again under the locks.
    if (modifica) {
        // Comes first under the locks: the reversal relies on record numbers and values read at
        // load time, which are worth nothing if the movement has changed since.
        const QString cambiato = x.salvatoCambiato(m_record_testata, testata.numero, testata.data);
        if (!cambiato.isEmpty())
            return ferma(cambiato, "ME_DATA_REG");
    }
    if (x.contabilizzato()) {
        m_contabilizzato = true;
        return ferma(Testo_contabilizzato, "ME_DATA_REG");
    }
    // A typed number taken by another workstation since the header checks.
    if (!modifica && testata.numero > 0 && !Numero_libero_digitato("AE_N_REGISTRA"))
        return false;
    // A job sheet or coupon is unloaded once: its state is read again under its lock.
    if (scheda) {
        // "R" for a coupon and "F" for a sheet mean already unloaded. Without this second look two
        // workstations could unload the same sheet one after the other.
        officina.Go(testata.record_scheda);
        officina.Refresh();
        const QString stato = officina.GetTrimString("STATO").toUpper();
        if (officina.Eof() || officina.IsDeleted() || stato == (tagliando ? u"R" : u"F"))
            return ferma(tagliando
                             ? QStringLiteral("ATTENZIONE ! Tagliando già scaricato da un altro movimento.")
                             : QStringLiteral("ATTENZIONE ! Scheda officina già scaricata da un altro movimento."),
                         "AE_N_LAVOFFIC");
    }
    if (causale.card && testata.ncard > 0 && testata.record_carta > 0) {
        x.clicard.Go(testata.record_carta);
        x.clicard.Refresh();
        // When the same card is charged again, the amount of the stored movement becomes
        // available. With 50 left on the card and 30 charged by the stored version, a new amount
        // of 70 fits into 80 and nothing is asked.
        const double restituito = x.carta_salvata == testata.record_carta ? x.imponibile_salvato : 0.0;
        const double residuo = Arrotonda(2, Residuo_carta(x.clicard) + restituito);
        if (residuo < totali.timp) {
            const auto euro = [](double v) {
                return QStringLiteral("€ ") +
                       Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2});
            };
            const double utilizzo = x.clicard.GetDouble("TOTUTI");
            QString testo = QStringLiteral("ATTENZIONE !\n\nCARD N° ") + QString::number(testata.ncard) +
                            QStringLiteral("\n\nTOTALE\n\nUTILIZZO CARTA\t\t") + euro(utilizzo) +
                            QStringLiteral(" +\n");
            testo += restituito > 0
                         ? QStringLiteral("RIPRISINTO MOVIMENTO\t") + euro(restituito) + QStringLiteral(" -\n")
                         : QStringLiteral("\n");
            testo += QStringLiteral("TOTALE IMPONIBILE\t") + euro(totali.timp) +
                     QStringLiteral(" +\n\neccedenza importo\t") +
                     euro(Arrotonda(2, totali.timp - utilizzo - restituito)) +
                     QStringLiteral(" =\n\nIl totale utilizzo carta è minore rispetto al totale del Movimento.\n\nSi "
                                    "vuole confermare il Movimento associando alla CARD un importo superiore ?");
            if (Chiedi_conferma(testo, QStringLiteral(" Conferma "), 292) != Si) {
                campo_errore = QStringLiteral("ME_DATA_REG");
                return false;
            }
        }
    }
    // Counters: record 1 of TAB_MAG is locked and read under the lock.
    x.impostazioni();
    const uint32_t record_contatori = x.tab_mag.RecNo();
    int numero = testata.numero;
    // The counter plus one, read while its row is locked. 999999 is the limit because the search
    // keys hold the number in six characters.
    if (!modifica && numero <= 0) {
        numero = x.tab_mag.GetLong("N_REGISTRA") + 1;
        if (numero <= 0)
            return ferma(QStringLiteral("ATTENZIONE !\n\nIl Numero Movimento assegnato in automatico è inferiore o "
                                        "uguale a zero.\n\nImpossibile proseguire."),
                         "ME_DATA_REG");
        if (numero > 999999)
            return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei Movimenti.\nImpossibile "
                                        "proseguire."),
                         "ME_DATA_REG");
        QDate data_usata;
        // If the counter is behind the archive, the save is refused instead of looking for the
        // next free number.
        if (Numero_usato(numero, &data_usata))
            return ferma(
                QStringLiteral("ATTENZIONE !\n\nIl N° Movimento assegnato in automatico è già presente in "
                               "archivio.\nControllare ") +
                    (scontrino_banco ? QStringLiteral("la registrazione n° ") : QStringLiteral("il Movimento n° ")) +
                    QString::number(numero) + QStringLiteral(" del ") + Data_testo(data_usata),
                "AE_N_REGISTRA");
    }
    int documento = testata.n_document;
    QDate data_documento = testata.data_doc;
    if (vendita && !modifica && documento > 0 && scontrino_digitato) {
        // Another workstation may have taken it since the check.
        QDate data_usata;
        if (const int usato = Vendita_con_documento(documento, &data_usata))
            return ferma(Testo_scontrino_usato(usato, data_usata), "AE_N_DOCUMENT");
        if (documento > x.tab_mag.GetLong("N_SCONTRI"))
            return ferma(QStringLiteral("ATTENZIONE ! N° Documento maggiore di quello esistente in tabella"),
                         "AE_N_DOCUMENT");
        // The document date of a sale is the movement's own date, for a typed number as well as
        // for an assigned one.
        data_documento = testata.data;
    } else if (vendita && (!modifica || documento <= 0)) {
        // Also reached by a stored sale that has no receipt number yet. A number already used by
        // another sale stops the save, as with the movement number.
        x.tab_mag.GoTop();
        const int scontrino = x.tab_mag.GetLong("N_SCONTRI") + 1;
        if (scontrino <= 0)
            return ferma(QStringLiteral("ATTENZIONE !\n\nIl Numero Scontrino assegnato in automatico è inferiore o "
                                        "uguale a zero.\n\nImpossibile proseguire."),
                         "ME_DATA_REG");
        if (scontrino > 999999)
            return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione degli Scontrini.\nImpossibile "
                                        "proseguire."),
                         "ME_DATA_REG");
        QDate data_usata;
        if (const int usato = Vendita_con_documento(scontrino, &data_usata))
            return ferma(
                QStringLiteral("ATTENZIONE !\n\nIl n° scontrino assegnato in automatico, relativo alla "
                               "Vendita al Dettaglio, è\ngià prsente in archivio.\n\nControllare ") +
                    (scontrino_banco ? QStringLiteral("la registrazione n° ") : QStringLiteral("il Movimento n° ")) +
                    QString::number(usato) + QStringLiteral(" del ") + Data_testo(data_usata),
                "AE_N_DOCUMENT");
        documento = scontrino;
        data_documento = testata.data;
    }
    // Tells whether the counters have to move. A typed number equals the one in the header, so it
    // fills its gap without touching the counter, while an assigned number differs and is written.
    const bool nuovo_numero = numero != testata.numero, nuovo_scontrino = documento != testata.n_document;
    // A receipt the driver has not taken yet: the operator decides.
    if (x.scontrino)
        x.scontrino = Verifica_scontrino_precedente(x.cassa, scontrino_banco ? Regole_scontrino_banco()
                                                                             : Regole_scontrino_movimento());

    // Posting, inside the bracket; the counters move in it, so an undone
    // save gives its numbers back while they are still the counters' last.
    const QString nome_movimento =
        QStringLiteral("Movimento n° ") + QString::number(numero) + QStringLiteral(" del ") + Data_testo(testata.data);
    if (stato)
        stato(scontrino_banco ? QStringLiteral(" Aggiornamento Documento n° ") + QString::number(documento) +
                                    QStringLiteral(" del ") + Data_testo(testata.data) + QStringLiteral(" in corso...")
                              : QStringLiteral(" Aggiornamento ") + nome_movimento + QStringLiteral(" in corso..."));
    Registrazione reg;
    // If the bracket cannot be opened nothing has been written yet, so there is nothing to undo.
    if (!reg.Inizia(nome_movimento, Sessione_corrente().Area_1))
        return false;
    // The rows under the save locks are checked for a dead workstation's
    // write once here, not at each row written.
    reg.Tenuti_senza_sospese(blocchi.Tenuti());
    // Scrivi_contatore reads the counters' row again under its lock.
    if ((nuovo_numero && !Scrivi_contatore(x.tab_mag, record_contatori, "N_REGISTRA", numero)) ||
        (nuovo_scontrino && !Scrivi_contatore(x.tab_mag, record_contatori, "N_SCONTRI", documento))) {
        reg.Annulla();
        return false;
    }
    // An undone save gives the header its own numbers back.
    struct Numeri_provvisori
    {
        // Its destructor runs at each return below. Until tenuti is set, after the bracket has
        // been closed, it restores the old numbers, so a failed save can be tried again and takes
        // fresh ones.
        Testata_movimento &t;
        const int numero, documento;
        const QDate data_documento;
        bool tenuti = false;
        ~Numeri_provvisori()
        {
            if (tenuti)
                return;
            t.numero = numero;
            t.n_document = documento;
            t.data_doc = data_documento;
        }
    } provvisori{testata, testata.numero, testata.n_document, testata.data_doc};
    // The posting and the accounting test read number and date from testata, so the header carries
    // the new values while the bracket is open.
    testata.numero = numero;
    testata.n_document = documento;
    testata.data_doc = data_documento;
    Posta p{x, *this, reg, x.magazzino(causale, lotti)};
    // The price lists recomputed per line read the line's article as posted.
    p.rinvia = !x.ricalcola_listini;
    p.ultima_riga = std::move(ultima_riga);
    const int de = Deposito_valido(testata.dep_entra), du = Deposito_valido(testata.dep_esce);
    b.SetOrder(0);
    const Copia_riga_documento copia_righe(x.movdet, b);
    const uint32_t n = b.RecCount();
    // What the new lines post beside their own values.
    const Magazzino_testata nuova{.deposito_entrata = de,
                                  .deposito_uscita = du,
                                  .data = testata.data,
                                  .mmcc = testata.mmcc,
                                  .ssss = testata.ssss};
    for (uint32_t i = 1; i <= n; ++i) {
        if (avanzamento)
            avanzamento(i, n);
        b.Go(i);
        if (b.Eof())
            continue;
        const Riga_precedente pre = Riga_precedente_buffer(b);
        const bool cancellata = pre.cancellata;
        const uint32_t punta = pre.punta;
        // A changed line is undone in full and then posted as new, even when just the price
        // differs. With 10 in stock after an unload of 3 that becomes 5, the stock goes to 13 and
        // then to 8. A line marked as deleted is removed in the same call.
        if (punta > 0 && modifica && !p.storna(pre, cancellata)) {
            reg.Annulla();
            return false;
        }
        // The reversal may have moved the buffer.
        const bool stornata = punta > 0 && modifica;
        // A line added and deleted before it was ever stored has PUNTA 0: there is nothing to
        // reverse and only the buffer row goes.
        if (cancellata) {
            if (stornata)
                b.Go(i);
            if (!b.IsDeleted()) {
                b.Delete();
                b.Commit();
            }
            continue;
        }
        if (stornata)
            b.Go(i);
        if (Riga_vuota_documento(b))
            continue;
        // Header data repeated on the line. Number and date are also the key by which MOVDET lines
        // are found again, so they have to match the header.
        b.ReplaceLong(campi_b.n_registra, numero);
        b.ReplaceDate(campi_b.data_reg, testata.data);
        b.ReplaceDouble(campi_b.causale, causale.codice);
        b.ReplaceLong(campi_b.commessa, testata.commessa);
        b.ReplaceLong(campi_b.codper, testata.codper);
        b.ReplaceDouble(campi_b.mmcc, testata.mmcc);
        b.ReplaceDouble(campi_b.ssss, testata.ssss);
        // A line split from an order line keeps the new order line it delivers.
        if (b.GetInteger(campi_b.dettanew) > 0)
            b.ReplaceDouble(campi_b.dettaglio, b.GetInteger(campi_b.dettanew));
        // A new line is copied from the record image and committed with its
        // PUNTA.
        const bool riscritta = punta > 0 && modifica;
        if (riscritta)
            b.Commit();
        // Rewrites the stored record when punta points to one, else appends. The record number
        // returned is needed below, since the last cost is worked out from the line in MOVDET.
        const uint32_t scritta = Scrivi_riga_documento(reg, x.movdet, b, punta, modifica, &copia_righe);

        const QString tipo = b.GetTrimString(campi_b.tipo).toUpper();
        const QString codice = b.GetTrimString(campi_b.articolo);
        const QString speciale = Codice_riga_speciale(codice);
        const uint32_t recart = uint32_t(std::max(0, b.GetInteger(campi_b.recart)));
        // The same exclusions as in storna. If the two tests differed, a later change would give
        // back stock that was never moved, or leave some behind.
        if (!rigaSpeciale(speciale) && speciale != u".2" && recart > 0 && (tipo == u"A" || tipo == u"M")) {
            Movimento_riga m =
                Movimento_riga_record(b, nuova, tipo, recart, uint32_t(std::max(0, b.GetInteger(campi_b.rectel))),
                                      valoreRiga(b, true, sconti));
            m.netto_unitario = nettoUnitario(b);
            if (tipo == u"M")
                m.dettanew = b.GetInteger(campi_b.dettanew);
            const bool insieme = p.costoInsieme(tipo, recart, i);
            // The steps run left to right and the first failure ends the chain: progressives, then
            // accessories for articles, then the last cost unless it was written with the
            // progressives, then the price lists when the operator asked for them.
            const bool ok =
                (insieme ? p.progressiviConCosto(m, scritta) : p.mag.Progressivi(m)) &&
                (tipo != u"A" || p.mag.Accessori(m)) && (insieme || p.costoRiga(tipo, recart, scritta)) &&
                (!x.ricalcola_listini || tipo != u"A" ||
                 AggiornaListino(x.tab_rli, x.articoli, x.listini, recart, codice, b.GetDouble(campi_b.prezzo)));
            if (!ok) {
                reg.Annulla();
                return false;
            }
        }
        // The order line this line delivers.
        const uint32_t recocf = uint32_t(std::max(0, b.GetInteger(campi_b.recocf)));
        // Delivers to the order line now linked (RECOCF); the earlier delivery has already been
        // given back by the reversal.
        if (!rigaSpeciale(speciale) && b.GetInteger(campi_b.ordine) > 0 && recocf > 0 && !causale.cli_for.isEmpty()) {
            Tabelle_ordine t = x.ordini(causale);
            if (!Consegna_riga_ordine(t, b, recocf)) {
                reg.Annulla();
                return false;
            }
        }
    }

    // After the last line, because the cost depends on the complete set of the movement's lines in
    // MOVDET.
    if (!p.costiRinviati()) {
        reg.Annulla();
        return false;
    }

    // Header.
    Tabella &m = x.movmag;
    if (Testata_da_scrivere(reg, m, modifica ? m_record_testata : 0)) {
        m.ReplaceLong("N_REGISTRA", numero);
        m.ReplaceDate("DATA_REG", testata.data);
        m.ReplaceDouble("CAUSALE", causale.codice);
        m.ReplaceString("TIPO", causale.tipo);
    }
    m.ReplaceDouble("MMCC", testata.mmcc);
    m.ReplaceDouble("SSSS", testata.ssss);
    m.ReplaceLong("N_DOCUMENT", testata.n_document);
    m.ReplaceDate("DATA_DOC", testata.data_doc);
    m.ReplaceString("SCELTACF", causale.cli_for);
    m.ReplaceDouble("DEP_ESCE", du);
    m.ReplaceDouble("DEP_ENTRA", de);
    m.ReplaceLong("COMMESSA", testata.commessa);
    m.ReplaceDouble("PAGAMENTO", testata.pagamento);
    m.ReplaceDouble("LISTINO", testata.listino);
    m.ReplaceLong("N_LAVOFFIC", testata.n_lavoffic);
    m.ReplaceDouble("SCONTO1", testata.sconto1);
    m.ReplaceDouble("SCONTO2", testata.sconto2);
    m.ReplaceDouble("SCONTOPAG", testata.scontopag);
    Scrivi_totali_testata(m,
                          {totali.tmer, totali.tsco, totali.tspe, totali.tnet, totali.timp, totali.tiva, totali.tgen});
    m.ReplaceLong("CODPER", testata.codper);
    m.ReplaceLong("NUMFAT", testata.numfat);
    m.ReplaceDate("DATFAT", testata.datfat);
    // The cash payment kind belongs to retail and the original receipt below to returns. For other
    // causals both are written empty, which clears values left in the header.
    m.ReplaceString("TIPOPAGCAS", vendita ? testata.tipopagcas : QString());
    Scrivi_campo_facoltativo(m, campi_movmag_aggiunti.ncard, double(testata.ncard));
    Scrivi_campo_facoltativo(m, campi_movmag_aggiunti.sco_n, causale.tipo == u"J" ? testata.sco_n : QString());
    Scrivi_campo_facoltativo(m, campi_movmag_aggiunti.sco_d, causale.tipo == u"J" ? testata.sco_d : QDate());
    Scrivi_campo_facoltativo(m, campi_movmag_aggiunti.cfidelity, testata.cfidelity);
    m.Commit();
    Rileggi_dopo_commit(m);
    // Kept now, since MOVMAG can move before the record number is stored in the object.
    const uint32_t record_testata = m.RecNo();

    // States of the orders taken now or when loaded.
    if (!causale.cli_for.isEmpty()) {
        Tabelle_ordine t = x.ordini(causale);
        // The lists of orders taken now and at load time are both passed, so an order whose lines
        // were all removed has its state worked out again as well.
        if (!Aggiorna_statoordini(t, ordini_presi, x.ordini_caricati, testata.data)) {
            reg.Annulla();
            return false;
        }
    }

    // Accounting hand-over.
    Tabella &tf = x.totfat;
    // Asked again now that a sale has its number. The record is written or rewritten while the
    // movement qualifies. If it no longer does, for instance a supplier load whose document number
    // was emptied, the earlier record is deleted below.
    if (Movimento_con_totfat(causale, testata.n_document, testata.data_doc)) {
        Totali_contabili v;
        v.tipo = causale.tipo == u"C"   ? QStringLiteral("CF")
                 : causale.tipo == u"J" ? QStringLiteral("RE")
                                        : QStringLiteral("VE");
        v.data = testata.data_doc;
        v.numero = testata.n_document;
        v.causale_magazzino = causale.codice;
        v.causale_contabile = causale.cs_contab;
        v.mmcc = testata.mmcc;
        v.ssss = testata.ssss;
        v.pagamento = testata.pagamento;
        v.totale = totali.tgen;
        v.iva = totali.tiva;
        for (int k = 0; k < 6; ++k)
            v.righe_iva.push_back({totali.iva[k], totali.imponibile[k], totali.imposta[k]});
        // An account is stored as eight characters, four for MMCC and four for SSSS. The limit of
        // 12 cuts nothing here because Salva has refused longer lists.
        for (qsizetype k = 0; k < std::min<qsizetype>(totali.conti.size(), 12); ++k)
            v.ricavi.push_back({Stringa_in_intero(totali.conti[k].left(4)),
                                Stringa_in_intero(totali.conti[k].mid(4, 4)), totali.ricavi[size_t(k)]});
        v.commessa = testata.commessa;
        v.tipo_pagamento_cassa = vendita ? testata.tipopagcas.left(2) : QString();
        Scrivi_totali_contabili(reg, tf, x.record_totfat, v);
    } else if (x.record_totfat) {
        Elimina_record_documento(reg, tf, x.record_totfat);
    }

    // Job sheet or coupon unloaded by a new movement; its parts leave the
    // workshop commitment.
    if (scheda && !Prendi_scheda_officina(
                      reg, {officina, tagliando ? x.taglidet : x.offmov, x.articoli, tagliando, testata.record_scheda},
                      {.numero = numero,
                       .data = testata.data,
                       .tipo = QStringLiteral("S"),
                       .mmcc = testata.mmcc,
                       .ssss = testata.ssss})) {
        reg.Annulla();
        return false;
    }

    // Fidelity card: the stored amount off the stored card, the new one on.
    if (modifica && x.carta_salvata > 0 &&
        !Aggiorna_utilizzo_carta(x.carta_salvata, x.clicard, -Arrotonda(2, x.imponibile_salvato))) {
        reg.Annulla();
        return false;
    }
    if (causale.card && testata.record_carta > 0 &&
        !Aggiorna_utilizzo_carta(testata.record_carta, x.clicard, totali.timp)) {
        reg.Annulla();
        return false;
    }
    if (!reg.Termina()) {
        reg.Annulla();
        return false;
    }
    // The bracket is closed, so the header keeps its new numbers. From here on the buffer no
    // longer matches what is stored, hence the mark that asks for a new load.
    provvisori.tenuti = true;
    x.da_ricaricare = true;
    blocchi.Rilascia();
    m_record_testata = record_testata;
    // The receipt goes out after the locks: a failure there leaves the
    // movement posted (the operator has been told).
    if (x.scontrino)
        scontrino_emesso = Emetti_scontrino_movimento(*this, x.cassa, x.pagamento, &scontrino_scritto);
    return true;
}

// Settles how a retail sale is paid and whether a receipt is to be issued, before anything is
// locked or written. False means that the operator closed a list or the dialog. The result stays
// in x.pagamento and x.scontrino until the movement is posted.
bool Movimento_magazzino::Pagamento_cassa(bool modifica)
{
    Impl &x = *d;
    if (!Vendita_dettaglio()) {
        testata.tipopagcas.clear();
        return true;
    }
    int codice_cassa = 0;
    // The payment was already chosen elsewhere: no list is opened, and the register's kind is
    // brought into the range 1 to 5.
    if (registratore_pagamento > 0 && !testata.tipopagcas.isEmpty()) {
        codice_cassa = std::clamp(registratore_pagamento, 1, 5);
        x.pagamento.descrizione = descrizione_pagamento;
    } else if (opzione_tipopagcas || !testata.tipopagcas.isEmpty()) {
        // The cash payment kind among the incoming kinds usable for sales.
        QString codice = testata.tipopagcas, descrizione;
        const int r = Scegli_pagamento_cassa({QStringLiteral("V"), causale.merci, &x.clienti, &x.fornitor}, x.tab_tpa,
                                             codice, descrizione);
        if (r <= 0)
            return false;
        // A cash kind without a register code, or with one outside 1 to 5, is sent to the register
        // as 1.
        const int c = x.tab_tpa.FieldNum("SCONTRIN_C") > 0 ? x.tab_tpa.GetInteger("SCONTRIN_C") : 0;
        testata.tipopagcas = codice;
        x.pagamento.descrizione = descrizione;
        codice_cassa = c >= 1 && c <= 5 ? c : 1;
    }
    // The cash operation of a sale on the register.
    if (causale.tipo == u"V" && Cassa_attiva()) {
        Dati_pagamento_cassa pagamento{.tipo_pagamento = codice_cassa,
                                       .totale = totali.totale_vendita,
                                       .rigenerazione = modifica,
                                       .lotteria = x.cassa.lotteria,
                                       .blocca_tipo = opzione_tipopagcas && codice_cassa > 0};
        // Two ways not to print: closing the dialog stops the save, while declining the receipt
        // lets the sale be saved without one.
        const bool emetti = Dialogo_pagamento_cassa(pagamento);
        if (pagamento.annullato)
            return false;
        x.scontrino = emetti;
        x.pagamento.tipo = pagamento.tipo_pagamento;
        x.pagamento.importo = pagamento.contante;
        x.pagamento.codice_lotteria = pagamento.codice_lotteria;
        x.pagamento.sconto_documento = totali.sconto_equivalente;
        x.pagamento.sconto_merce = totali.sconto_lordo;
    } else if (causale.tipo == u"J" && Cassa_attiva()) {
        // A return goes to the register as it is (closed by "CASH;").
        x.scontrino = true;
    }
    return true;
}

// Deletes the loaded movement and takes back its effects on stock, costs, orders, accounting,
// sheet and card. The conditions on the stored state are the same as for a save. False leaves the
// movement in the archive.
bool Movimento_magazzino::Elimina(const std::function<void()> &bloccato)
{
    Impl &x = *d;
    campo_errore.clear();
    if (!Caricato())
        return false;
    if (x.da_ricaricare) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        Mostra_messaggio(Testo_da_ricaricare);
        return false;
    }
    if (m_contabilizzato) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        Mostra_messaggio(Testo_contabilizzato);
        return false;
    }
    if (causale.tipo.size() != 1 || !QStringLiteral("MCSVJ").contains(causale.tipo)) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Movimento non modificabile"));
        return false;
    }
    if (causale.codice != x.causale_salvata) {
        campo_errore = QStringLiteral("AE_CAUSALE");
        Mostra_messaggio(Testo_causale_fissa);
        return false;
    }
    Tabella &b = x.buffer;
    Blocchi_documento blocchi;
    // false and 0: a deletion takes no number and charges no new card, so this call leaves the
    // settings row out of the lock set. The sheet is passed because it has to be opened again.
    x.blocchi_movimento(blocchi, causale, m_record_testata, false, 0, testata.record_scheda);
    const bool tagliando = causale.officina == u"T";
    const bool lotti = x.lotti();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        // Lines added since the load were never stored; they have posted nothing and need no lock.
        if (b.Eof() || b.GetInteger(campi_b.punta) < 1)
            continue;
        const QString tipopre = b.GetTrimString(campi_b.tipopre).toUpper();
        if (tipopre == u"A" || tipopre == u"M")
            blocchi.Record(tipopre == u"A" ? x.articoli : x.mezzi, uint32_t(b.GetInteger(campi_b.recartpre)));
        // The stored frame and deposit row of the line, taken back below.
        blocchi.Record(x.mezzitel, uint32_t(std::max(0, b.GetInteger("RECTELPRE"))));
        blocchi.Record(x.depositi, uint32_t(std::max(0, b.GetInteger("DEPARTPRE"))));
    }
    if (!blocchi.Prendi()) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        return false;
    }
    const QString cambiato = x.salvatoCambiato(m_record_testata, testata.numero, testata.data);
    // The accounting status is read only if the movement is unchanged. An empty cambiato at this
    // point therefore means that accounting has taken the document over, and both the flag and the
    // message follow from that.
    if (!cambiato.isEmpty() || x.contabilizzato()) {
        m_contabilizzato = cambiato.isEmpty();
        campo_errore = QStringLiteral("ME_DATA_REG");
        Mostra_messaggio(cambiato.isEmpty() ? Testo_contabilizzato : cambiato);
        return false;
    }
    // Tells the form that the locks are held and the movement is confirmed as loaded, before the
    // first step that cannot be taken back.
    if (bloccato)
        bloccato();
    // The receipt cancelled on the register before anything is deleted; a
    // failure (told) keeps the movement.
    if (annulla_scontrino && !Annulla_scontrino(x.cassa, testata.sco_n, testata.sco_d)) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        return false;
    }
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Eliminazione Movimento n° ") + QString::number(testata.numero) +
                        QStringLiteral(" del ") + Data_testo(testata.data),
                    Sessione_corrente().Area_1))
        return false;
    // rinvia stays off in a deletion: each removed line works out the cost from the loads that
    // remain at that moment.
    Posta p{x, *this, reg, x.magazzino(causale, lotti)};
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof())
            continue;
        const Riga_precedente pre = Riga_precedente_buffer(b);
        if (pre.punta == 0)
            continue;
        // togli true removes the record after its effects have been reversed. The values come from
        // MOVDET, so edits made in the buffer since the load do not influence what is given back.
        if (!p.storna(pre, true)) {
            reg.Annulla();
            return false;
        }
    }
    if (!causale.cli_for.isEmpty()) {
        Tabelle_ordine t = x.ordini(causale);
        // Works on the deliveries just given back, so it follows the line loop.
        if (!Aggiorna_statoordini(t, ordini_presi, x.ordini_caricati, testata.data)) {
            reg.Annulla();
            return false;
        }
    }
    if (x.record_totfat)
        Elimina_record_documento(reg, x.totfat, x.record_totfat);
    // The job sheet opens again; the coupon is back to worked.
    if ((causale.officina == u"S" || tagliando) && testata.record_scheda > 0 &&
        !Rendi_scheda_officina(reg, {x.testateOfficina(tagliando), tagliando ? x.taglidet : x.offmov, x.articoli,
                                     tagliando, testata.record_scheda})) {
        reg.Annulla();
        return false;
    }
    // The card gets back the taxable amount that the stored movement had charged, not the total
    // now on screen.
    if (x.carta_salvata > 0 &&
        !Aggiorna_utilizzo_carta(x.carta_salvata, x.clicard, -Arrotonda(2, x.imponibile_salvato))) {
        reg.Annulla();
        return false;
    }
    Elimina_record_documento(reg, x.movmag, m_record_testata);
    if (!reg.Termina()) {
        reg.Annulla();
        return false;
    }
    blocchi.Rilascia();
    // The form clears the buffer (Nuovo): nothing is written after the bracket.
    m_record_testata = 0;
    return true;
}

} // namespace vorn

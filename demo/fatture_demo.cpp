/*
 * Fills each year folder with sales invoices. One Anno_fatture object per year first makes sure
 * that causals, counters and settings exist and picks customers and articles, then walks through
 * the months and calls one method per date. Most of those methods start a document, add lines from
 * their own source and end in a common save that also demands an e-invoice; the deferred invoices
 * are generated in a run of their own. The methods share one document, the order tables and one
 * random source, so their order decides what each of them gets. Finally the older e-invoices are
 * sent through the form.
 */
#include "demo/fatture_demo.h"
#include "demo/contratti_demo.h"
#include "demo/demo_testi.h"
#include "demo/documenti_demo.h"
#include "demo/giorni_demo.h"
#include "demo/inserimento_demo.h"
#include "demo/prelievo_demo.h"

#include "einvoice/file_fattura.h"
#include "einvoice/u_segendpa.h"
#include "einvoice/uscite_fattura.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/officina/scheda_lavoro.h"
#include "lib/officina/tagliando.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/registrazioni/righe_caricamento.h"
#include "lib/vendite/differite_fatture.h"
#include "lib/vendite/differite_selezione.h"
#include "lib/vendite/differite_tabelle.h"
#include "lib/vendite/fonti_fattura.h"
#include "lib/vendite/righe_caricamento_fattura.h"
#include "lib/vendite/stampa_fatture.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>

#include <QDate>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <tuple>

namespace vorn::demo {

namespace {

// Split at the spaces and compared with the customer's country code in upper case. A country that
// is not listed is treated as an export; Italy is left out because home customers never reach this
// test.
const char *const kPaesi_ue = "AT BE BG CY CZ DE DK EE ES FI FR GR HR HU IE LT LU LV MT NL PL PT RO SE SI SK";

// The causal of kind tipo on a counter, created when missing; tipo_xml is
// its e-invoice document type.
int causale(Tabella &cau, const char *tipo, const char *descrizione, const char *giacenza, int contatore,
            const char *tipo_xml)
{
    // The first live customer causal of the kind with a counter of at least 1 is reused, whatever
    // that counter is: contatore matters only for a record created below.
    for (cau.SetOrder(0), cau.GoTop(); !cau.Eof(); cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == QLatin1String(tipo) &&
            cau.GetTrimString("CLI_FOR").toUpper() == u"C" && cau.GetInteger("CONTA_DC") >= 1) {
            // Its invoices print, go to accounting and to the exchange system,
            // and accrue their agents' commissions per instalment.
            if ((cau.GetTrimString("AGG_TF") != u"S" || cau.GetTrimString("AGG_MAT") != u"S" ||
                 cau.GetTrimString("TIPOCAU").isEmpty() || cau.GetTrimString("MODULO").isEmpty()) &&
                cau.Rlock(cau.RecNo())) {
                // Empty fields are filled and filled ones kept, while the two AGG fields are
                // forced to "S". If the record cannot be locked it stays as it is, and its number
                // is returned all the same.
                if (cau.GetTrimString("MODULO").isEmpty())
                    cau.ReplaceString("MODULO", QStringLiteral("FATTURA"));
                if (cau.GetTrimString("TIPOCAU").isEmpty())
                    cau.ReplaceString("TIPOCAU", QString::fromLatin1(tipo_xml));
                cau.ReplaceString("AGG_TF", QStringLiteral("S"));
                cau.ReplaceString("AGG_MAT", QStringLiteral("S"));
                cau.Commit();
                cau.Unlock(0);
            }
            // Causals are passed around as record numbers, as differite shows when it goes to its
            // causal with Go. Zero can therefore mean "none".
            return int(cau.RecNo());
        }
    cau.AppendBlank();
    Scrivi_codice_record(cau);
    cau.ReplaceString("DESC", QString::fromLatin1(descrizione));
    cau.ReplaceString("TIPO", QString::fromLatin1(tipo));
    cau.ReplaceString("CLI_FOR", QStringLiteral("C"));
    // The same sign goes into all three fields: "-" for the immediate invoice, "+" for the credit
    // note.
    cau.ReplaceString("SCA_QTA", QString::fromLatin1(giacenza));
    cau.ReplaceString("GIACENZA", QString::fromLatin1(giacenza));
    cau.ReplaceString("SCA_VALORE", QString::fromLatin1(giacenza));
    cau.ReplaceString("MODULO", QStringLiteral("FATTURA"));
    cau.ReplaceString("SELARTICO", QStringLiteral("E"));
    cau.ReplaceString("TIPOCAU", QString::fromLatin1(tipo_xml));
    cau.ReplaceString("AGG_TF", QStringLiteral("S"));
    cau.ReplaceString("AGG_MAT", QStringLiteral("S"));
    cau.ReplaceString("FATTURATO1", QStringLiteral("S"));
    cau.ReplaceDouble("CONTA_DC", contatore);
    cau.ReplaceDouble("DEPOSITO", 1);
    cau.Commit();
    cau.Unlock(0);
    return int(cau.RecNo());
}

// What the log-in would set for the invoices' outputs: the documents area,
// the company's identity and e-invoice dates, and the invoice's print
// model on the template shipped with the program.
void usciteDemo(const InstallAreas &areas, Tabella &ditta)
{
    // These session values stay set for the whole year's work; Riempi_fatture_demo clears them
    // again when all years are done.
    Sessione_corrente().Area_xmlpdf = q(areas.xmlpdf);
    QDir().mkpath(Sessione_corrente().Area_xmlpdf);
    ditta.GoTop();
    Sessione_corrente().Identificativo_fiscale_ditta = ditta.GetTrimString("DI_PARTITA");
    Sessione_corrente().Partita_iva_ditta = Sessione_corrente().Identificativo_fiscale_ditta;
    const QDate nuovo = ditta.GetDate("DI_DATACHI");
    // The session holds the date as text, and an invalid date becomes an empty string.
    Sessione_corrente().Data_nuovo_tracciato_xml =
        nuovo.isValid() ? nuovo.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    // Written only when missing, so a print model already chosen in the common area is kept.
    QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
    if (!ini.exists() && ini.open(QIODevice::WriteOnly))
        ini.write("[Modello]\r\nModulo=FATTURA_CLIENTE.rtm\r\nDevice=1\r\nDialogo=1\r\n");
    // The coupon's receipt and work sheet.
    for (const char *modello : {"TAGLIANDO", "TAGLIAFOG"}) {
        QFile m(
            QDir(Sessione_corrente().Area_comune_2).filePath(QString::fromLatin1(modello) + QStringLiteral(".ini")));
        if (!m.exists() && m.open(QIODevice::WriteOnly))
            m.write(QByteArray("[Modello]\r\nModulo=") + modello + ".rtm\r\nDevice=1\r\nDialogo=1\r\n");
    }
}

// The e-invoices of the year up to fino handed over as the shop does,
// through the check-and-send form (files for the web portal, in the
// exchange folder of the program folder); the later ones stay to send.
bool invioFatture(int anno, const QDate &fino, QString *errore)
{
    ui::ScriptedServices servizi;
    servizi.prompts.answers = {6}; // CONFERMI ?
    const QString scambio = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("INTERSCAMBIO"));
    QDir().mkpath(scambio);
    // The form works on the session's year, so that is switched to the year being sent and put
    // back below. No path leaves the function in between; a return added there would have to
    // restore it too.
    const int anno_lavoro = Sessione_corrente().Anno_lavoro;
    Sessione_corrente().Anno_lavoro = anno;
    TFM_SEGENDPA *f = ui::openForm(FM_SEGENDPA);
    // Lets the events queued by the opening run before the fields are filled.
    QApplication::processEvents();
    int inviate = 0;
    if (f) {
        f->ME_DATAINI->setDate(QDate(anno, 1, 1));
        f->ME_DATAFIN->setDate(fino);
        f->CB_TIPO->setCurrentIndex(0);
        f->ED_AREAINT->setText(scambio);
        f->TB_CONF->click();
        // The send button is used only when the confirmation has brought up the list page.
        // Otherwise nothing is counted and the function ends as a failure.
        if (f->DX_DOCUMENTO->currentPage() == f->dxTS_LISTA) {
            f->TB_INVIOClick();
            // Success is read from the list itself: rows with INVIATA at 1 after the send are
            // counted.
            Tabella &l = f->Lista();
            for (l.GoTop(); !l.Eof(); l.Skip())
                inviate += l.GetInteger("INVIATA") == 1;
        }
        f->close();
        QApplication::processEvents();
    }
    Sessione_corrente().Anno_lavoro = anno_lavoro;
    // One invoice sent is enough to succeed. The prompts raised on the way go into the message,
    // since they are the form's only explanation.
    if (inviate == 0)
        *errore = QStringLiteral("fatture elettroniche del %1 non inviate: ").arg(anno) +
                  servizi.prompts.texts().join(QLatin1Char('|'));
    return inviate > 0;
}

// The invoices of one year along the shop's road, in date order (one
// numbering): each month an immediate invoice (now and then to the public
// body with split payment, to the foreign customer or an exempt sale), the
// month's second order invoiced as F5 takes it, an invoice or a credit
// note, the month's other sources, and the deferred invoices of the
// month's open transport documents.
class Anno_fatture
{
public:
    Anno_fatture(const InstallAreas &areas, int anno, Caso_demo &caso, QString *errore)
        : areas(areas), anno(anno), caso(caso), errore(errore)
    {
    }
    // Must have returned true before Registra is called: it creates conferma, which is null until
    // then, and fills the lists the other methods draw from.
    bool Prepara(const std::filesystem::path &cartella);
    bool Registra();

private:
    // A new invoice of the causal for the customer; false when the year has
    // no counters (nothing to do) or with the reason.
    bool nuova(const QDate &giorno, int causale_fattura, const Cliente_demo &c, bool &senza_contatori);
    bool righe(int quante, int qta_massima, const QString &iva = {});
    bool salva(const QDate &giorno);
    // cliente: the customer chosen (none: the month's).
    bool immediata(const QDate &giorno, int mese, int k, const Cliente_demo *cliente = nullptr);
    bool da_ordine(const QDate &giorno);
    bool da_preventivo(const QDate &giorno);
    bool da_lavagna(const QDate &giorno);
    bool imballi(const QDate &giorno);
    bool costi(const QDate &giorno);
    bool da_scheda(const QDate &giorno, bool tagliando);
    bool da_contratto(const QDate &giorno);
    bool da_contratto_usato(const QDate &giorno);
    // A contract saved through the contract's own save; its record.
    bool salva_contratto(const Contratto_demo_dati &x, uint32_t &record);
    // The invoice of a contract already written: checked and loaded as the
    // invoice form does, then saved.
    bool fattura_contratto(const QDate &giorno, int causale_fattura, const Cliente_demo &c, uint32_t record,
                           Contratto_fattura &k, bool &senza_contatori);
    bool differite(const QDate &giorno);
    // Needs at least one customer. Prepara ends the year early when italiani is empty, so the
    // upper bound never becomes -1.
    const Cliente_demo &a_caso() { return italiani[size_t(caso.tra(0, int(italiani.size()) - 1))]; }
    // A customer an agent follows, taken in turn (none: one at random).
    const Cliente_demo &con_agente(int mese)
    {
        // The turn is the month modulo the number of followed customers: with three of them, month
        // 7 takes index 1. The list holds pointers into italiani, so the reference returned
        // outlives it.
        std::vector<const Cliente_demo *> seguiti;
        for (const Cliente_demo &c : italiani)
            if (c.agente > 0)
                seguiti.push_back(&c);
        return seguiti.empty() ? a_caso() : *seguiti[size_t(mese) % seguiti.size()];
    }
    QString testo_errore(const char *cosa, const QDate &giorno)
    {
        return QString::fromUtf8(cosa) + QStringLiteral(" del ") + giorno.toString(u"dd.MM.yyyy");
    }

    const InstallAreas &areas;
    int anno;
    Caso_demo &caso;
    QString *errore;
    // Record numbers in CAUSAMAG and CONDPAG, found or created in Prepara. Zero means none, and
    // the methods that need an optional one skip their work then.
    int fattura = 0, nota = 0, differita = 0, pagamento = 0;
    int riba = 0;                      // bank receipts: the second invoice of each month, to a customer with bank data
    std::vector<Cliente_demo> bancari; // Italian customers with their bank
    int officina = 0, tagliandi = 0, scheda = 0,
        contratto = 0;            // the job-sheet and coupon invoices' causals, the job sheet's
    int usato = 0, resto = 0;     // used-vehicle sales; the remainder of their contracts (CAUCONACC)
    int pagamento_contratti = 0;  // the contracts' one-sum payment term
    std::vector<int> causali_ddt; // sales to customers
    std::vector<Cliente_demo> italiani;
    std::optional<Cliente_demo> ente, estero; // public body (split payment), foreign customer
    QString esente, non_imponibile;           // VAT codes of the exempt and the intra-EU sale
    std::vector<QString> articoli;
    struct Imballo
    {
        QString codice, descrizione, um, iva;
        double prezzo;
    };
    std::vector<Imballo> imballi_cliente;
    // The one document used for every invoice of the year. Each use starts with Nuovo, which is
    // why a method may give up halfway and leave a started invoice behind.
    Documento_fattura d;
    Ordini_fattura ordini;
    Tabella bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")};
    // Works on d and is declared after it, so it is destroyed first.
    std::unique_ptr<Conferma_fattura> conferma;
    Uscite_fattura uscite;
    bool fine = false; // the year has no counters
};

bool Anno_fatture::Prepara(const std::filesystem::path &cartella)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella cau(QStringLiteral("CAUSAMAG")), art(QStringLiteral("ARTICOLI")), cli(QStringLiteral("CLIENTI")),
        pag(QStringLiteral("CONDPAG")), iva(QStringLiteral("TAB_IVA")), auv(QStringLiteral("TAB_AUV")),
        ditta(QStringLiteral("DITTA")), imb(QStringLiteral("IMBALLI")), mag(QStringLiteral("TAB_MAG"));
    if (!Apri_archivi(false, {&cau, &art, &cli, &pag, &iva, &auv, &ditta, &imb, &mag, &bolle, &bolmov}, {}, catalogo,
                      true)) {
        *errore = QStringLiteral("tabelle delle fatture non apribili in ") + q(cartella);
        return false;
    }
    // The year's document counters, as the year's initialisation makes them.
    auv.SetOrder(1);
    // Only a missing year gets a row, so the counters of a year already in use do not start again.
    if (!auv.Seek(QString::number(anno))) {
        auv.AppendBlank();
        auv.ReplaceLong("ANNO", anno);
        auv.Commit();
        auv.Unlock(0);
    }
    // When they have to be created, the immediate and the deferred invoices share counter 1, while
    // credit notes count on 2.
    fattura = causale(cau, "F", "FATTURA IMMEDIATA", "-", 1, "TD01");
    nota = causale(cau, "N", "NOTA DI CREDITO", "+", 2, "TD04");
    differita = causale(cau, "R", "FATTURA DIFFERITA", "", 1, "TD24");
    // The workshop's job sheets and coupons, and their invoices; used
    // vehicles sold on a causal of their own, the transfer of ownership and
    // the accessories of their contracts invoiced apart on the causal the
    // warehouse settings name for it.
    for (cau.SetOrder(0), cau.GoTop(); !cau.Eof(); cau.Skip(1)) {
        // The first record that fits each role wins, because a role already filled is not touched
        // again. For used vehicles both USATO_CAR and USATO_CARN must be 0 besides USATO being
        // "S".
        const QString tipo = cau.GetTrimString("TIPO").toUpper(), fonte = cau.GetTrimString("OFFICINA").toUpper();
        if (!cau.IsDeleted() && tipo == u"T" && scheda == 0)
            scheda = int(cau.RecNo());
        if (!cau.IsDeleted() && tipo == u"Q" && contratto == 0)
            contratto = int(cau.RecNo());
        if (!cau.IsDeleted() && tipo == u"F" && fonte == u"S" && officina == 0)
            officina = int(cau.RecNo());
        if (!cau.IsDeleted() && tipo == u"F" && fonte == u"T" && tagliandi == 0)
            tagliandi = int(cau.RecNo());
        if (!cau.IsDeleted() && tipo == u"F" && cau.GetTrimString("USATO").toUpper() == u"S" &&
            cau.GetInteger("USATO_CAR") == 0 && cau.GetInteger("USATO_CARN") == 0 && usato == 0)
            usato = int(cau.RecNo());
    }
    // The remainder's causal is not searched by its fields but taken from the warehouse settings.
    // When they name none, one is created below and written back to them.
    resto = Causale_resto_contratto(mag, cau);
    // The job sheets print on the template shipped with the program (the
    // model's name fits MODULO's ten characters).
    if (scheda > 0) {
        cau.Go(uint32_t(scheda));
        if (cau.GetTrimString("MODULO").isEmpty() && cau.Rlock(uint32_t(scheda))) {
            cau.ReplaceString("MODULO", QStringLiteral("OFFICINA"));
            cau.Commit();
            cau.Unlock(0);
        }
        // The area is tested first because an empty path would make QDir point to the current
        // directory and the file would land there.
        QFile modello(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("OFFICINA.ini")));
        if (!Sessione_corrente().Area_comune_2.isEmpty() && !modello.exists() && modello.open(QIODevice::WriteOnly))
            modello.write("[Modello]\r\nModulo=SCHEDA_OFFICINA.rtm\r\nDevice=1\r\nDialogo=1\r\n");
    }
    // The tuples carry pointers to the members, so the new record number is stored straight into
    // the role it fills. Roles already found are passed over, which keeps a second run from adding
    // the same causals again.
    for (auto [codice, descrizione, fonte, venduti] :
         {std::tuple{&officina, "FATTURA OFFICINA", "S", ""}, std::tuple{&tagliandi, "FATTURA TAGLIANDI", "T", ""},
          std::tuple{&usato, "VENDITA MEZZI USATI", "", "S"},
          std::tuple{&resto, "FATTURA DIFFERENZA CONTRATTO", "", ""}}) {
        if (*codice != 0)
            continue;
        cau.AppendBlank();
        Scrivi_codice_record(cau);
        // All four kinds share these fields and differ in description, OFFICINA and USATO; the "S"
        // of the used-vehicle row also selects "M" for SELARTICO.
        for (const auto &[campo, valore] : {std::pair{"DESC", descrizione},
                                            {"TIPO", "F"},
                                            {"CLI_FOR", "C"},
                                            {"SCA_QTA", "+"},
                                            {"GIACENZA", "-"},
                                            {"SCA_VALORE", "+"},
                                            {"MODULO", "FATTURA"},
                                            {"SELARTICO", *venduti ? "M" : "E"},
                                            {"TIPOCAU", "TD01"},
                                            {"AGG_TF", "S"},
                                            {"AGG_MAT", "S"},
                                            {"FATTURATO1", "S"},
                                            {"OFFICINA", fonte},
                                            {"USATO", venduti}})
            cau.ReplaceString(campo, QString::fromLatin1(valore));
        cau.ReplaceDouble("CONTA_DC", 1);
        cau.ReplaceDouble("DEPOSITO", 1);
        cau.Commit();
        cau.Unlock(0);
        *codice = int(cau.RecNo());
    }
    mag.GoTop();
    // Written only when the setting differs, and only with the record locked.
    if (!mag.Eof() && mag.GetInteger("CAUCONACC") != resto && mag.Rlock(mag.RecNo())) {
        mag.ReplaceLong("CAUCONACC", resto);
        mag.Commit();
        mag.Unlock(0);
    }
    // The environmental contribution's miscellaneous code.
    mag.GoTop();
    // A code already chosen is kept.
    if (!mag.Eof() && mag.GetTrimString("CODICEECO").isEmpty() && mag.Rlock(mag.RecNo())) {
        mag.ReplaceString("CODICEECO", QStringLiteral("ECO"));
        mag.Commit();
        mag.Unlock(0);
    }
    // Reads the setting back through the routine that found it. If it does not give the expected
    // causal, for instance because the lock failed, resto goes to 0 and da_contratto_usato leaves
    // the remainder out.
    if (Causale_resto_contratto(mag, cau) != resto)
        resto = 0;
    for (cau.SetOrder(0), cau.GoTop(); !cau.Eof(); cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"B" &&
            cau.GetTrimString("CLI_FOR").toUpper() == u"C")
            causali_ddt.push_back(int(cau.RecNo()));
    // Payment terms without cash instalments.
    for (pag.SetOrder(0), pag.GoTop(); !pag.Eof() && pagamento == 0; pag.Skip(1))
        if (!pag.IsDeleted() && pag.GetInteger("TIPO1") > 1)
            pagamento = int(pag.RecNo());
    // The term for bank receipts must have TIPO1 at exactly 3, while the general term above takes
    // the first value over 1. With terms of type 1, 2 and 3 in that order, the general one is the
    // second record and this one the third; without a type 2 both are the same record.
    for (pag.SetOrder(0), pag.GoTop(); !pag.Eof() && riba == 0; pag.Skip(1))
        if (!pag.IsDeleted() && pag.GetInteger("TIPO1") == 3)
            riba = int(pag.RecNo());
    italiani = Clienti_documenti_demo(cli, 20);
    cli.SetOrder(1);
    for (cli.GoTop(); !cli.Eof(); cli.Skip(1)) {
        const QString paese = cli.GetTrimString("CODISO").toUpper();
        // A public body needs both the split-payment mark and an office code of six characters,
        // the length used for public offices; private recipients have seven.
        const bool pubblico = cli.GetInteger("SPLITPAY") == 1 && cli.GetTrimString("INDICEPA").size() == 6;
        const bool straniero = !paese.isEmpty() && paese != u"IT";
        // At most eight customers, neither public nor foreign, with both bank codes filled: a bank
        // receipt cannot be presented without them.
        if (!pubblico && !straniero && bancari.size() < 8 && cli.GetDouble("CABI") > 0 && cli.GetDouble("CAB") > 0 &&
            Cliente_fattura_valido(cli))
            bancari.push_back(
                Cliente_demo{cli.GetInteger("MMCC"), cli.GetInteger("SSSS"), cli.GetTrimString("ESE_IVA")});
        // The first valid customer of each sort is kept, and a record that fails the validity
        // check leaves the place open for a later one.
        if ((pubblico && !ente) || (straniero && !estero)) {
            if (!Cliente_fattura_valido(cli))
                continue;
            (pubblico ? ente : estero) =
                Cliente_demo{cli.GetInteger("MMCC"), cli.GetInteger("SSSS"), cli.GetTrimString("ESE_IVA")};
            // Set together with the foreign customer, so that code and customer belong to each
            // other: one from FR gets NI41, one from US gets NI8.
            if (straniero) // an intra-EU supply, else an export
                non_imponibile = QString::fromLatin1(kPaesi_ue).split(u' ').contains(paese) ? QStringLiteral("NI41")
                                                                                            : QStringLiteral("NI8");
        }
    }
    iva.SetOrder(1);
    // Without this code in TAB_IVA esente stays empty, and the sale meant to be exempt keeps the
    // articles' own VAT.
    if (iva.Seek(QStringLiteral("ES10")))
        esente = QStringLiteral("ES10");
    // A foreign customer is of no use without the VAT code for the lines, so it is dropped; its
    // months then go to an Italian customer.
    if (!non_imponibile.isEmpty() && !iva.Seek(non_imponibile))
        estero.reset();
    articoli = Articoli_documenti_demo(art, iva, 40);
    // Packaging without a price could not be charged and is left out.
    for (imb.SetOrder(0), imb.GoTop(); !imb.Eof(); imb.Skip(1))
        if (!imb.IsDeleted() && imb.GetDouble("PREZZO") > 0)
            imballi_cliente.push_back({imb.GetTrimString("CODICE"), imb.GetTrimString("IMBALLO"),
                                       imb.GetTrimString("UM"), imb.GetTrimString("ALIQUOTA"),
                                       imb.GetDouble("PREZZO")});
    usciteDemo(areas, ditta);
    // Only the tables local to this method are closed; bolle and bolmov are members and stay open
    // for the deferred invoices.
    for (Tabella *t : {&cau, &art, &cli, &pag, &iva, &auv, &ditta, &imb, &mag})
        t->Close();
    // Too little data to invoice is not a failure: fine makes Registra return at once, so nothing
    // is made and nothing is sent for this year.
    if (italiani.empty() || articoli.size() < 4 || pagamento == 0) {
        fine = true;
        return true;
    }
    // The contracts' settings and payment term, as the contract form needs
    // them before its first save.
    if (contratto != 0 && !Prepara_contratti_anno(&pagamento_contratti, errore))
        return false;
    if (!d.Apri() || !ordini.Apri()) {
        *errore = QStringLiteral("fatture non apribili in ") + q(cartella);
        return false;
    }
    conferma = std::make_unique<Conferma_fattura>(d);
    // The save's outputs: the PDF copy (no paper in the demo) and the
    // e-invoice with the copy attached.
    uscite.stampa.pdf_con_xml = true;
    // The hook captures this and works on d, conferma and uscite, so the object must stay where it
    // is once Prepara has run.
    conferma->uscite = [this] { Esegui_uscite_fattura(d, *conferma, uscite); };
    return true;
}

bool Anno_fatture::nuova(const QDate &giorno, int causale_fattura, const Cliente_demo &c, bool &senza_contatori)
{
    // False has two meanings, told apart by senza_contatori. With it set the year has no counters
    // and no error text is written; otherwise errore holds the reason. Callers return the flag
    // itself, so the first case counts as success and the second as failure.
    d.Nuovo();
    d.testata.data = giorno;
    senza_contatori = !d.RicercaTabella(anno, false);
    if (senza_contatori)
        return false;
    // The causal is applied before the customer, and both must succeed before any header field
    // below is set.
    if (!d.Applica_causale(causale_fattura, false) || !d.Applica_cliente(c.mmcc, c.ssss)) {
        *errore = QStringLiteral("causale o cliente delle fatture non utilizzabile");
        return false;
    }
    Testata_fattura &t = d.testata;
    t.causale = causale_fattura;
    t.eseiva = d.cliente.esenzione;
    // The customer's agent and his rate, as the form takes them with the
    // customer.
    t.codage = c.agente;
    // The rate goes in only together with an agent; without one it is 0, whatever the customer
    // record says.
    t.provage = c.agente > 0 ? c.provvigione : 0;
    // A credit note carries no payment term. Callers that need another term, such as bank receipts
    // or contracts, overwrite it after this method returns.
    t.pagamento = causale_fattura == nota ? 0 : pagamento;
    t.deposito = 1;
    return true;
}

bool Anno_fatture::righe(int quante, int qta_massima, const QString &iva)
{
    // The lambda does for a line what the form does after typing. It works on the document's line
    // buffer, and the line's own quantity decides weight and contribution.
    return Righe_a_caso<Nuova_riga_fattura>(d, caso, articoli, quante, 1, qta_massima, errore, [&] {
        Tabella &b = d.Buffer();
        // As the form once the quantity is typed: the line's weight and its
        // environmental contribution.
        const double qta = b.GetDouble("QTA");
        double colli = 0, peso = 0;
        // Only article lines linked to an ARTICOLI record have a weight to work out. The call
        // fills colli and peso, and only the weight is stored.
        if (b.GetTrimString("TIPO").toUpper() == u"A" && b.GetInteger("RECART") > 0 &&
            d.Disponibilita_riga(qta, d.testata.data.toString(u"dd.MM.yyyy"), false, d.testata.deposito, colli, peso)) {
            b.ReplaceDouble("PESO", peso);
            b.ReplaceDouble("IMPOECO", d.Ecocontributo_riga(qta));
            b.Commit();
        }
        if (iva.isEmpty())
            return;
        // Exempt or not taxable: the VAT code the operator types on the line.
        d.Importo_dettaglio('-', true);
        // The line's amount is taken off with '-' while the old VAT code is still on it and added
        // with '+' under the new one. Changing the code without this pair would leave the amount
        // counted under the wrong rate.
        b.ReplaceString("IVA", iva);
        b.Commit();
        d.Importo_dettaglio('+', true);
    });
}

bool Anno_fatture::salva(const QDate &giorno)
{
    // uscite serves every invoice, so the file result is emptied first. Otherwise the number left
    // by the previous invoice would pass the test below even when no e-invoice was made for this
    // one.
    uscite.file = {};
    if (!conferma->Salva()) {
        *errore = testo_errore("fattura non registrata", giorno);
        return false;
    }
    // The invoice is already registered at this point; an empty progressive number still fails the
    // run, because it would be missing from the sending later.
    if (uscite.file.progressivo.isEmpty()) {
        *errore = testo_errore("fattura elettronica non generata", giorno);
        return false;
    }
    return true;
}

bool Anno_fatture::immediata(const QDate &giorno, int mese, int k, const Cliente_demo *cliente)
{
    // Only the second invoice of April, August and December is a credit note.
    const bool credito = k == 1 && mese % 4 == 0;
    // The month's special customer: the public body, the foreign customer,
    // an exempt sale.
    const Cliente_demo *c = cliente;
    QString iva; // typed on the lines: not taxable abroad, exempt
    if (!c) {
        // The random customer is drawn even when a special one replaces it, so the number of draws
        // here does not depend on which special customers exist.
        c = &a_caso();
        // With k = 0, months 1 and 7 go to the public body, 3 and 9 to the foreign customer, and 5
        // and 11 are exempt. If that customer was not found, the random one stays.
        if (k == 0 && mese % 6 == 1 && ente)
            c = &*ente;
        else if (k == 0 && mese % 6 == 3 && estero) {
            c = &*estero;
            iva = non_imponibile;
        } else if (k == 0 && mese % 6 == 5)
            iva = esente;
    }
    // The second invoice of the month on bank receipts.
    const bool ricevute = k == 1 && !credito && riba > 0 && !bancari.empty();
    // The bank customer replaces whichever was chosen before. The month picks it in turn: with
    // five of them, month 7 takes index 2.
    if (ricevute)
        c = &bancari[size_t(mese) % bancari.size()];
    bool senza = false;
    if (!nuova(giorno, credito ? nota : fattura, *c, senza))
        return senza;
    Testata_fattura &t = d.testata;
    t.sconto1 = k == 1 ? 3 : 0;
    // Has to follow nuova, which puts the general payment term on the header.
    if (ricevute)
        t.pagamento = riba;
    // Compares addresses, not account numbers: true only when the branch above chose the public
    // body. In January the order number starts with 41, in July with 47.
    if (ente && c == &*ente) {
        // The council's purchase order with its tender code.
        t.tipodoc_id = 1; // purchase order
        t.ord_id = QStringLiteral("DET. %1/%2").arg(40 + mese).arg(anno);
        t.ord_data = giorno.addDays(-10);
        t.ord_cig = QStringLiteral("Z%1B7C2E41").arg(mese % 10);
    }
    // A credit note gets one line with a quantity of 1, an invoice two to five lines of up to 6.
    // The save is not reached if a line fails.
    return righe(credito ? 1 : caso.tra(2, 5), credito ? 1 : 6, iva) && salva(giorno);
}

bool Anno_fatture::da_ordine(const QDate &giorno)
{
    // The order must be dated from the 6th of the month to the day before the invoice. The call
    // leaves the headers standing on the order found, and the customer is read from there.
    const uint32_t ordine =
        Ordine_aperto_demo(ordini.Testate(), italiani, QDate(anno, giorno.month(), 6), giorno.addDays(-1));
    if (ordine == 0)
        return true;
    // The search was limited to the customers in italiani, so this lookup must find one; the two
    // lists have to stay the same.
    const Cliente_demo *c =
        Trova_cliente_demo(italiani, ordini.Testate().GetInteger("MMCC"), ordini.Testate().GetInteger("SSSS"));
    bool senza = false;
    if (!nuova(giorno, fattura, *c, senza))
        return senza;
    const Stato_prelievo s = Stato_prelievo_demo(giorno);
    // The order was open when it was chosen, so taking no line from it is an error rather than an
    // empty result.
    Tabelle_ordine t{ordini.Testate(), ordini.Righe(), true};
    QString presi;
    if (Preleva_ordine_demo(*Prelievo_fattura(d, ordini, s), t, QStringLiteral("_ORDFAT"), ordine, s, presi, false) ==
        0) {
        *errore = testo_errore("ordine non prelevato nella fattura", giorno);
        return false;
    }
    ordini.Sblocca();
    return salva(giorno);
}

bool Anno_fatture::da_preventivo(const QDate &giorno)
{
    // The quotes are optional: if PREVENTI does not open, the month simply has no such invoice.
    Tabella preventi(QStringLiteral("PREVENTI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&preventi}, {}, catalogo, true))
        return true;
    int numero = 0;
    QDate data;
    const Cliente_demo *c = nullptr;
    // Stops at the first quote whose customer is in italiani, so numero and data still belong to
    // that quote after the loop. It must be of the same month and earlier than the invoice: for
    // the 23rd, from the 1st to the 22nd.
    for (preventi.SetOrder(0), preventi.GoTop(); !preventi.Eof() && !c; preventi.Skip(1)) {
        data = preventi.GetDate("DATA");
        if (preventi.IsDeleted() || data.year() != anno || data.month() != giorno.month() || data >= giorno)
            continue;
        numero = preventi.GetInteger("NUMERO");
        c = Trova_cliente_demo(italiani, preventi.GetInteger("MMCC"), preventi.GetInteger("SSSS"));
    }
    preventi.Close();
    bool senza = false;
    if (!c)
        return true;
    if (!nuova(giorno, fattura, *c, senza))
        return senza;
    const Stato_prelievo s = Stato_prelievo_demo(giorno);
    // The quote is found again by number and date together, which is why both were kept from the
    // scan.
    if (Preleva_righe_preventivo(*Prelievo_fattura(d, ordini, s), s, numero, data) == 0) {
        *errore = testo_errore("preventivo non prelevato nella fattura", giorno);
        return false;
    }
    return salva(giorno);
}

bool Anno_fatture::da_lavagna(const QDate &giorno)
{
    bool senza = false;
    if (!nuova(giorno, fattura, a_caso(), senza))
        return senza;
    // The counter's board: the rows keep the prices and discounts written
    // on it ("XX").
    Tabella lav(QStringLiteral("_LAVDET"));
    if (!Crea_tabella_lavdet(lav)) {
        *errore = QStringLiteral("lavagna non disponibile");
        return false;
    }
    lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
    Tabella &art = d.Tabella_di(QStringLiteral("ARTICOLI"));
    art.SetOrder(1);
    QStringList usati;
    // Three draws, not three rows: an article drawn twice or not found is passed over and not
    // replaced, so the board may hold fewer.
    for (int i = 0; i < 3; ++i) {
        const QString codice = articoli[size_t(caso.tra(0, int(articoli.size()) - 1))];
        if (usati.contains(codice) || !art.Seek(codice))
            continue;
        usati << codice;
        // Whole packs, the list price rounded down as agreed at the counter.
        const double pezzi = std::max(1.0, art.GetDouble("PEZZIXCONF"));
        lav.AppendBlank();
        lav.ReplaceString("CODICE", QStringLiteral("XX"));
        lav.ReplaceString("TIPO", QStringLiteral("A"));
        lav.ReplaceString("ARTICOLO", codice);
        lav.ReplaceString("DESC", art.GetTrimString("DESC"));
        lav.ReplaceString("UM", art.GetTrimString("UNITA_MISU"));
        lav.ReplaceString("IVA", art.GetTrimString("ALIQUOTA"));
        lav.ReplaceDouble("QTA", pezzi * caso.tra(1, 4));
        // Rounded down to a tenth: 12.37 becomes 12.3.
        lav.ReplaceDouble("PREZZO", std::floor(art.GetDouble("PREZZO_1") * 10) / 10);
        lav.ReplaceDouble("SCONTO1", i == 0 ? 10 : 0);
        lav.ReplaceDouble("SELEZIONA", 1);
        lav.Commit();
    }
    // The import is not handed this table and reads the rows by itself, so they are committed and
    // the table closed before it starts.
    lav.Close();
    const Stato_prelievo s = Stato_prelievo_demo(giorno);
    if (Importa_lavagna_fattura(d, ordini, s, false) == 0) {
        *errore = testo_errore("righe della lavagna non importate nella fattura", giorno);
        return false;
    }
    return salva(giorno);
}

bool Anno_fatture::imballi(const QDate &giorno)
{
    // No priced packaging means no such invoice, and is not an error.
    if (imballi_cliente.empty())
        return true;
    bool senza = false;
    if (!nuova(giorno, fattura, a_caso(), senza))
        return senza;
    // The packaging the customer kept, from its packaging card.
    QString voci;
    // Each item is a fixed record of 80 characters without separators: 3 for the code, 50
    // description, 2 unit, 4 VAT, 9 quantity and 12 price. The text fields are cut as well as
    // filled, because one character too many would shift all that follows. A quantity of 7 is
    // written as 000000007 and a price of 1.5 as 1,50 with eight spaces before it.
    for (const Imballo &i : imballi_cliente)
        voci += i.codice.leftJustified(3, u' ', true) + i.descrizione.leftJustified(50, u' ', true) +
                i.um.leftJustified(2, u' ', true) +
                (i.iva.isEmpty() ? QStringLiteral("22") : i.iva).leftJustified(4, u' ', true) +
                QString::number(caso.tra(2, 12)).rightJustified(9, u'0') +
                QString::number(i.prezzo, 'f', 2).replace(u'.', u',').rightJustified(12, u' ');
    Archivi_fonti a;
    // The text is read back by position, so the widths above must match what Righe_imballi
    // expects. No line added is a failure, as there was at least one item.
    if (!a.Apri() || Righe_imballi(d, a, voci, {QStringLiteral("Fatturazione imballi non resi")}, 0, 0) == 0) {
        *errore = testo_errore("imballi non fatturati", giorno);
        return false;
    }
    a.Chiudi();
    return salva(giorno);
}

bool Anno_fatture::costi(const QDate &giorno)
{
    bool senza = false;
    if (!nuova(giorno, fattura, a_caso(), senza))
        return senza;
    // Two battery drills: the cost rows add their recycling charge.
    Tabella &art = d.Tabella_di(QStringLiteral("ARTICOLI"));
    QString trapano;
    art.SetOrder(1);
    // Takes the first article in code order that has a recycling code, a list price and no mark of
    // being out of use.
    for (art.GoTop(); !art.Eof() && trapano.isEmpty(); art.Skip(1))
        if (!art.GetTrimString("CODICECOB").isEmpty() && art.GetDouble("PREZZO_1") > 0 &&
            art.GetInteger("ATTIVO") != 1 && art.GetTrimString("STATUSD").isEmpty())
            trapano = art.GetTrimString("CODICE");
    // Leaves the document started by nuova unsaved; the next invoice begins with a fresh one.
    if (trapano.isEmpty())
        return true;
    Nuova_riga_fattura r;
    r.articolo = trapano;
    r.qta = 2;
    // One more line with an ordinary article goes beside the drills.
    if (!d.Aggiungi_riga(r) || !righe(1, 4)) {
        *errore = QStringLiteral("articolo %1 non utilizzabile").arg(trapano);
        return false;
    }
    ui::ScriptedServices servizi; // the one message: the rows were added
    // servizi was created just above, so its list holds only what this step says. Exactly this one
    // text must appear: another message, a second one or none is a failure, like a result of 0.
    if (Costi_righe_fattura(d) == 0 ||
        servizi.prompts.texts() != QStringList{QStringLiteral("Calcolo Costi effettuato.")}) {
        *errore = testo_errore("costi non calcolati nella fattura", giorno) + QStringLiteral(": ") +
                  servizi.prompts.texts().join(QLatin1Char('|'));
        return false;
    }
    return salva(giorno);
}

bool Anno_fatture::da_scheda(const QDate &giorno, bool tagliando)
{
    // Only the job sheet needs a causal of its own; a coupon is saved without one.
    if ((!tagliando && scheda == 0) || articoli.size() < 2)
        return true;
    const Cliente_demo &c = a_caso();
    // The workshop's job sheet or coupon of a few days before, as its form
    // would leave it: open (worked), two parts and the work done.
    Archivi_fonti a;
    if (!a.Apri()) {
        *errore = QStringLiteral("schede officina non apribili");
        return false;
    }
    // The source document is dated four days before its invoice: for the 23rd it is the 19th.
    const QDate il = giorno.addDays(-4);
    const QString lavoro =
        tagliando ? QStringLiteral("Riparazione decespugliatore") : QStringLiteral("Revisione motocoltivatore");
    Tabella &art = d.Tabella_di(QStringLiteral("ARTICOLI"));
    art.SetOrder(1);
    QStringList usati;
    // The elements of a braced list are evaluated from left to right, so the draws come in a fixed
    // order and the same seed gives the same parts.
    const QString parti[2] = {Articolo_a_caso(caso, articoli, usati), Articolo_a_caso(caso, articoli, usati)};
    const double quantita[2] = {double(caso.tra(1, 3)), double(caso.tra(1, 3))};
    // Part i at its list price.
    const auto parte = [&](auto &r, int i) {
        // Reads the record on which art stands, so each use has to follow a successful Seek of
        // parti[i]. It is generic because coupon lines and job-sheet lines are different types
        // with the same fields.
        r.articolo = parti[i];
        r.desc = art.GetTrimString("DESC");
        r.um = art.GetTrimString("UNITA_MISU").toUpper();
        r.iva = art.GetTrimString("ALIQUOTA");
        r.qta = quantita[i];
        r.prezzo = art.GetDouble("PREZZO_1");
    };
    uint32_t record = 0;
    if (tagliando) {
        // The coupon through its own save: worked ("L"), the work done and
        // two parts at their list price.
        Tagliando g;
        if (!g.Apri()) {
            *errore = QStringLiteral("tagliandi non apribili");
            return false;
        }
        g.Nuovo();
        Testata_tagliando &t = g.testata;
        t.data = il;
        t.stato = QStringLiteral("L");
        t.oggetto = lavoro;
        t.problemi1 = QStringLiteral("Non si avvia");
        t.datacon = il.addDays(3);
        Tabella &clienti = g.Tabella_di(QStringLiteral("CLIENTI"));
        clienti.Refresh();
        clienti.SetOrder(1);
        // The customer is found by the two account numbers joined, each at a width of 4, and then
        // applied by record number.
        bool ok = clienti.Seek(Numero_con_spazi(c.mmcc, 4) + Numero_con_spazi(c.ssss, 4)) &&
                  g.Applica_cliente(clienti.RecNo(), false);
        Riga_tagliando descrizione;
        descrizione.tipo = QStringLiteral("V");
        descrizione.articolo = QStringLiteral(".3");
        descrizione.desc = lavoro;
        // From here ok carries the result along: after the first failure nothing more is added,
        // and one test before the save reports it. A part that is not found is left out without
        // failing.
        ok = ok && g.Aggiungi(descrizione);
        for (int i = 0; ok && i < 2; ++i) {
            if (!art.Seek(parti[i]))
                continue;
            Riga_tagliando r;
            parte(r, i);
            ok = g.Aggiungi(r);
        }
        if (!ok || !g.Salva()) {
            *errore = testo_errore("tagliando non registrato", il);
            return false;
        }
        // The number is taken before the object is closed; it is the link from the coupon to its
        // invoice.
        record = g.record_salvato;
        g.Chiudi();
        // These tables were opened before the coupon was saved, so they are refreshed to see the
        // new record when its lines are loaded.
        a.tagliand.Refresh();
        a.taglidet.Refresh();
    } else {
        // The job sheet through its own save: open, two parts and the work
        // done.
        Scheda_lavoro s;
        if (!s.Apri()) {
            *errore = QStringLiteral("schede officina non apribili");
            return false;
        }
        s.Nuovo();
        Testata_scheda_lavoro &t = s.testata;
        t.data = il;
        t.causale = scheda;
        t.mmcc = c.mmcc;
        t.ssss = c.ssss;
        t.stato = QStringLiteral("A");
        t.sigla = QStringLiteral("OF");
        t.pagamento = pagamento;
        t.listino = 1;
        t.datacar = il;
        t.oracar = QStringLiteral("08:30");
        t.t_lav = QStringLiteral("R"); // Riparazione
        t.marca = QStringLiteral("GRILLO");
        t.modello = QStringLiteral("G 55");
        // The proposed sheet number makes the chassis number distinct: 42 gives GRL55000042.
        t.telaio = QStringLiteral("GRL55%1").arg(s.numero_proposto, 6, 10, QChar(u'0'));
        // A mechanic of the workshop on it, with his hours of the day.
        Tabella &meccani = s.Tabella_di(QStringLiteral("MECCANI"));
        meccani.Refresh();
        const int quanti = int(meccani.RecCount());
        // Without mechanics in the table the field is left alone and no hours are added further
        // down.
        if (quanti > 0)
            t.meccanico = caso.tra(1, quanti);
        Riga_scheda descrizione;
        descrizione.tipo = QStringLiteral("V");
        descrizione.articolo = QStringLiteral(".3");
        descrizione.desc = lavoro;
        bool ok = s.Aggiungi_riga(descrizione);
        for (int i = 0; ok && i < 2; ++i) {
            if (!art.Seek(parti[i]))
                continue;
            Riga_scheda r;
            parte(r, i);
            // A job-sheet line carries its own amount, worked out from quantity and price; the
            // coupon lines above are added without one.
            r.importo = Importo_riga({.modo = 1, .articolo = r.articolo, .quantita = r.qta, .prezzo = r.prezzo});
            ok = s.Aggiungi_riga(r);
        }
        // Between one and three hours, each time with 30 minutes more, on the day of the sheet.
        if (ok && t.meccanico > 0)
            ok = s.Aggiungi_tempo({.meccanico = t.meccanico, .data = il, .ore = caso.tra(1, 3), .minuti = 30});
        if (!ok || !s.Salva()) {
            *errore = testo_errore("scheda officina non registrata", il);
            return false;
        }
        record = s.Record_salvato();
        s.Chiudi();
        // As for the coupon: these were open before the sheet was saved.
        a.officina.Refresh();
        a.offmov.Refresh();
    }
    bool senza = false;
    // The invoice is started only now, because it needs the record of the source just saved.
    if (!nuova(giorno, tagliando ? tagliandi : officina, c, senza))
        return senza;
    // The same structure describes both sources; tagliando tells which table record refers to. The
    // stock check is switched off.
    Fonte_scheda f;
    f.tagliando = tagliando;
    f.record = record;
    f.controllo_giacenza = false;
    f.deposito = 1;
    const Testata_scheda t = Leggi_testata_scheda(a, f);
    // The number ties the invoice to its source. The sigla is copied for job sheets only.
    d.testata.n_lavoffic = t.numero;
    if (!tagliando)
        d.testata.sigla = t.sigla;
    if (Righe_scheda(d, a, f, t) <= 0) {
        *errore = testo_errore(
            tagliando ? "tagliando non caricato nella fattura" : "scheda officina non caricata nella fattura", giorno);
        return false;
    }
    a.Chiudi();
    // Tells the save which sheet or coupon is being invoiced, so it has to be set before salva.
    conferma->record_scheda = record;
    return salva(giorno);
}

bool Anno_fatture::da_contratto(const QDate &giorno)
{
    if (contratto == 0)
        return true;
    const Cliente_demo &c = a_caso();
    // A scooter in stock in the central deposit (the invoices' own), sold on
    // a contract signed a week before.
    Tabella &telai = d.Tabella_di(QStringLiteral("MEZZITEL"));
    Tabella &mezzi = d.Tabella_di(QStringLiteral("MEZZI"));
    // Vehicles may have been sold or committed earlier in the run, so the table is read afresh.
    telai.Refresh();
    QString mezzo, telaio;
    // The vehicle must be new, exactly one in stock in deposit 1 and not committed in either
    // field. The loop ends as soon as a chassis number is found, and a record without one does not
    // stop it.
    for (telai.SetOrder(0), telai.GoTop(); !telai.Eof() && telaio.isEmpty(); telai.Skip(1))
        if (!telai.IsDeleted() && telai.GetInteger("USATO") != 1 && telai.GetDouble("GIACENZA") == 1 &&
            telai.GetInteger("DEPOSITO") == 1 && telai.GetDouble("IMPEGNATO") == 0 &&
            telai.GetInteger("IMPECONTR") == 0) {
            mezzo = telai.GetTrimString("CODICE");
            telaio = telai.GetTrimString("TELAIO");
        }
    mezzi.SetOrder(1);
    // The price comes from the model in MEZZI. Only the vehicle found is tried: if its model has
    // no price, this year has no such invoice.
    if (telaio.isEmpty() || !mezzi.Seek(mezzo) || mezzi.GetDouble("PREZZO") <= 0)
        return true;
    Contratto_demo_dati x;
    x.data = giorno.addDays(-7);
    x.causale = contratto;
    x.mmcc = c.mmcc;
    x.ssss = c.ssss;
    x.pagamento = pagamento_contratti;
    x.telaio = telaio;
    uint32_t record = 0;
    if (!salva_contratto(x, record))
        return false;
    Contratto_fattura k;
    bool senza = false;
    // Passing on senza makes a year without counters count as success; any other failure has
    // already written its reason.
    return fattura_contratto(giorno, fattura, c, record, k, senza) || senza;
}

bool Anno_fatture::salva_contratto(const Contratto_demo_dati &x, uint32_t &record)
{
    Contratto_vendita k;
    if (!k.Apri()) {
        *errore = QStringLiteral("contratti non apribili");
        return false;
    }
    QString e;
    // On success record holds the contract's position, which the invoice needs to load it; the
    // reason for a refusal is added to the message.
    if (!Salva_contratto_demo(k, x, &record, &e)) {
        *errore = testo_errore("contratto non registrato", x.data) + QStringLiteral(": ") + e;
        return false;
    }
    return true;
}

bool Anno_fatture::fattura_contratto(const QDate &giorno, int causale_fattura, const Cliente_demo &c, uint32_t record,
                                     Contratto_fattura &k, bool &senza_contatori)
{
    // Returns false both for missing counters and for errors; the flag goes out to the caller, who
    // has to tell them apart.
    if (!nuova(giorno, causale_fattura, c, senza_contatori))
        return false;
    Archivi_fonti a;
    if (!a.Apri()) {
        *errore = QStringLiteral("contratti non apribili");
        return false;
    }
    // No administrator's password: the contract comes from the shop's own
    // contract form.
    if (!Verifica_contratto(d, a, record, false) || !Carica_contratto(d, a, record, false, k)) {
        *errore = testo_errore("contratto non caricato nella fattura", giorno);
        return false;
    }
    a.Chiudi();
    // k was filled while loading. These fields are set after nuova because it starts an empty
    // header with the general payment term, which the contract's own has to replace.
    d.testata.ncontra = k.numero;
    d.testata.dcontra = k.data;
    d.testata.sigla = k.sigla;
    // The contract's payment term, as the invoice form takes it.
    d.testata.pagamento = k.pagamento;
    conferma->record_contratto = record;
    return salva(giorno);
}

bool Anno_fatture::da_contratto_usato(const QDate &giorno)
{
    if (contratto == 0 || usato == 0 || articoli.empty())
        return true;
    const Cliente_demo &c = a_caso();
    // A used vehicle in stock in the central deposit under the margin
    // scheme, sold on a contract with the transfer of ownership and an
    // accessory.
    Tabella &telai = d.Tabella_di(QStringLiteral("MEZZITEL"));
    telai.Refresh();
    QString telaio, iva;
    // Like the search for a new vehicle, but USATO must be 1 and the price is that of the single
    // vehicle, not of its model.
    for (telai.SetOrder(0), telai.GoTop(); !telai.Eof() && telaio.isEmpty(); telai.Skip(1))
        if (!telai.IsDeleted() && telai.GetInteger("USATO") == 1 && telai.GetDouble("GIACENZA") == 1 &&
            telai.GetInteger("DEPOSITO") == 1 && telai.GetDouble("IMPEGNATO") == 0 &&
            telai.GetInteger("IMPECONTR") == 0 && telai.GetDouble("PREZZO") > 0) {
            telaio = telai.GetTrimString("TELAIO");
            iva = telai.GetTrimString("ALIQUOTA").toUpper();
        }
    Tabella &art = d.Tabella_di(QStringLiteral("ARTICOLI"));
    art.SetOrder(1);
    // The accessory is the first article of the list. Without it, or without a VAT code on the
    // vehicle, the contract is not made.
    if (telaio.isEmpty() || iva.isEmpty() || !art.Seek(articoli.front()))
        return true;
    // The transfer of ownership at 22 % and the accessory on its lines.
    Contratto_demo_dati x;
    x.data = giorno.addDays(-5);
    x.causale = contratto;
    x.mmcc = c.mmcc;
    x.ssss = c.ssss;
    x.pagamento = pagamento_contratti;
    x.telaio = telaio;
    x.usato = true;
    x.sigla = QStringLiteral("VU");
    x.accessori.emplace_back(art.GetTrimString("DESC"), 1);
    // Further contract fields by name, numbers and texts mixed: 350 for the transfer, its code and
    // its VAT rate.
    x.altri = {{QStringLiteral("IMPPAS"), 350.0},
               {QStringLiteral("CODPAS"), QStringLiteral("PASSAGGIO")},
               {QStringLiteral("ALQPAS"), QStringLiteral("22")}};
    uint32_t record = 0;
    if (!salva_contratto(x, record))
        return false;
    // The vehicle alone under the used-vehicle causal; then, as the invoice
    // form proposes after that save, the remainder on the same day.
    Contratto_fattura k;
    bool senza = false;
    // The remainder must not be tried after a failed first invoice, so the method leaves here with
    // the flag as its result.
    if (!fattura_contratto(giorno, usato, c, record, k, senza))
        return senza;
    // resto_usato is known only after the first invoice has loaded the contract. With no causal
    // for the remainder the contract stays invoiced for the vehicle alone.
    if (!k.resto_usato || resto == 0)
        return true;
    return fattura_contratto(giorno, resto, c, record, k, senza) || senza;
}

bool Anno_fatture::differite(const QDate &giorno)
{
    // The month's transport documents still to invoice, selected and
    // invoiced by the deferred-invoicing run as its form starts it.
    bool senza = false;
    // Serves only to learn whether the year has counters: this document is never saved, and Nuovo
    // clears it before the generation starts.
    if (!nuova(giorno, differita, a_caso(), senza))
        return senza;
    Tabella catalogo(QStringLiteral("TABM2"));
    // In this method articoli is the table and hides the member list of the same name.
    Tabella clienti(QStringLiteral("CLIENTI")), bolalt(QStringLiteral("BOLALT")), causamag(QStringLiteral("CAUSAMAG")),
        articoli(QStringLiteral("ARTICOLI")), mezzi(QStringLiteral("MEZZI")), mezzitel(QStringLiteral("MEZZITEL")),
        artvar(QStringLiteral("ARTVAR")), condvend(QStringLiteral("CONDVEND")), clidesti(QStringLiteral("CLIDESTI")),
        piacon(QStringLiteral("PIACON")), tab_iva(QStringLiteral("TAB_IVA")), condpag(QStringLiteral("CONDPAG")),
        agenti(QStringLiteral("AGENTI")), listini(QStringLiteral("LISTINI")), ditta(QStringLiteral("DITTA"));
    if (!Apri_archivi(false,
                      {&clienti, &bolalt, &causamag, &articoli, &mezzi, &mezzitel, &artvar, &condvend, &clidesti,
                       &piacon, &tab_iva, &condpag, &agenti, &listini, &ditta},
                      {}, catalogo, true)) {
        *errore = testo_errore("tabelle delle fatture differite non apribili", giorno);
        return false;
    }
    Tabelle_differite lavoro;
    if (!lavoro.Crea(d.Tabella_di(QStringLiteral("FATTURE")), d.Tabella_di(QStringLiteral("FATMOV")), bolmov)) {
        *errore = testo_errore("tabelle di lavoro delle fatture differite non create", giorno);
        return false;
    }
    // Has to come before the selection is built, as two of its fields are read from the record on
    // which causamag stands.
    causamag.Go(uint32_t(differita));
    Selezione_differite s{.clienti = &clienti,
                          .bolle = &bolle,
                          .bolmov = &bolmov,
                          .bolalt = &bolalt,
                          .causamag = &causamag,
                          .articoli = &articoli,
                          .mezzi = &mezzi,
                          .mezzitel = &mezzitel,
                          .artvar = &artvar,
                          .condvend = &condvend,
                          .clidesti = &clidesti,
                          .piacon = &piacon,
                          .tab_iva = &tab_iva,
                          .condpag = &condpag,
                          .agenti = &agenti,
                          .listini = &listini,
                          .ditta = &ditta,
                          .lavoro = &lavoro,
                          .selartico = Selezione_articoli_causale(causamag.GetString("SELARTICO")),
                          .merci = causamag.GetTrimString("MERCI").toUpper() == u"S",
                          .data_fattura = giorno};
    // The range runs from the first of the month to the invoice day. Transport documents of the
    // days after it stay open, since the next month's range begins on its own first day.
    s.da_data = QDate(giorno.year(), giorno.month(), 1);
    s.a_data = giorno;
    s.a_numero = 999999;
    s.partita_iva_ditta = ditta.GetTrimString("DI_PARTITA");
    const QDate inizio_fe =
        QDate::fromString(Sessione_corrente().Data_inizio_fatture_elettroniche, QStringLiteral("dd.MM.yyyy"));
    // An empty or unreadable start date is invalid and switches the flag off; otherwise the start
    // day itself already counts.
    s.fattura_elettronica = inizio_fe.isValid() && giorno >= inizio_fe;
    // Both have been open since Prepara, so they are read afresh before the documents are
    // selected.
    bolle.Refresh();
    bolmov.Refresh();
    if (!Seleziona_ddt_differite(s))
        return true; // nothing of the month to invoice
    d.Nuovo();
    Generazione_differite g;
    g.lavoro = &lavoro;
    g.documento = &d;
    g.bolle = &bolle;
    g.mezzi = &mezzi;
    g.bolalt = &bolalt;
    g.causale = differita;
    g.data = giorno;
    if (!Genera_fatture_differite(g)) {
        *errore = testo_errore("fatture differite non generate", giorno);
        return false;
    }
    lavoro.Chiudi();
    // Their PDF copies and e-invoices, as the run's print page makes them.
    for (const Generazione_differite::Fattura &f : g.fatte) {
        if (!d.Carica_record(f.record)) {
            *errore = testo_errore("fattura differita non caricabile", giorno);
            return false;
        }
        Tabella &fatture = d.Tabella_di(QStringLiteral("FATTURE"));
        // Loading may leave the invoice locked; nothing is changed on it here, so the lock is
        // given back.
        if (fatture.Locked(f.record))
            fatture.Unlock(f.record);
        // Kept in a variable because the Nuovo below empties the document before the e-invoice is
        // made.
        const QString tipo_xml = d.causale.tipo_xml.trimmed().toUpper();
        // The copy comes before the e-invoice, which carries it as an attachment.
        Stampa_documento_fattura(d, d.Totale_documento(), f.record, uscite.stampa);
        d.Nuovo();
        if (Genera_file_fattura(f.record, tipo_xml).progressivo.isEmpty()) {
            *errore = testo_errore("fattura elettronica non generata", giorno);
            return false;
        }
    }
    return true;
}

bool Anno_fatture::Registra()
{
    if (fine)
        return true;
    const QDate oggi = vorn::Oggi();
    const bool ultimo = anno == oggi.year();
    for (int mese = 1; mese <= 12; ++mese) {
        // The draws fall on days 3 to 5, 10 to 12, 17 to 20, 23 and 26 to 27. The ranges do not
        // overlap, so the days drawn rise within the month, and the last one exists in February
        // too.
        const QDate giorni[] = {QDate(anno, mese, 3 + caso.tra(0, 2)), QDate(anno, mese, 10 + caso.tra(0, 2)),
                                QDate(anno, mese, 17 + caso.tra(0, 3)), QDate(anno, mese, 23),
                                QDate(anno, mese, 26 + caso.tra(0, 1))};
        // Today's month before its first invoice day: the two immediate
        // invoices are made on the days gone, the first to a customer an
        // agent follows.
        if (Mese_corrente_demo(anno, mese) && giorni[0] > oggi) {
            // For example, today is the 2nd and the draw gave the 4th. Both invoices then take the
            // working day belonging to today, and the break ends the year, since the following
            // months lie ahead.
            const QDate giorno = Giorno_lavoro_demo(oggi);
            if (!immediata(giorno, mese, 0, &con_agente(mese)) || !immediata(giorno, mese, 1))
                return false;
            break;
        }
        for (int slot = 0; slot < 5; ++slot) {
            // Leaves only the loop over the dates. Later months still draw their days, but all of
            // those are in the future and make nothing.
            if (giorni[slot] > oggi)
                break;
            const QDate giorno = Giorno_lavoro_demo(giorni[slot]);
            bool ok = true;
            // The fourth date does nothing in January, February, August and December, nor in March
            // of a past year, because the quote is used only in the current one.
            switch (slot) {
            case 0:
                ok = immediata(giorno, mese, 0);
                break;
            case 1:
                ok = da_ordine(giorno);
                break;
            case 2:
                ok = immediata(giorno, mese, 1);
                break;
            case 3:
                // One month each: a quote, a used vehicle's contract, the
                // counter's board, the packaging, the cost rows, a job sheet,
                // a coupon, a vehicle contract.
                ok = mese == 3 && ultimo ? da_preventivo(giorno)
                     : mese == 4         ? da_contratto_usato(giorno)
                     : mese == 5         ? da_lavagna(giorno)
                     : mese == 6         ? imballi(giorno)
                     : mese == 7         ? costi(giorno)
                     : mese == 9         ? da_scheda(giorno, false)
                     : mese == 10        ? da_scheda(giorno, true)
                     : mese == 11        ? da_contratto(giorno)
                                         : true;
                break;
            default:
                ok = differite(giorno);
            }
            if (!ok)
                return false;
        }
    }
    // Sent up to two months ago; the last ones wait on the list.
    const QDate fino = std::min(QDate(anno, 12, 31), QDate(oggi.year(), oggi.month(), 1).addMonths(-1).addDays(-1));
    // In May the limit is 31 March, one month and a day before the first; a past year stops at 31
    // December at the latest. In January the limit falls in the year before, so for the current
    // year nothing is sent and the result is true.
    return fino.year() < anno || invioFatture(anno, fino, errore);
}

bool annoFatture(const InstallAreas &areas, const std::filesystem::path &cartella, int anno, Caso_demo &caso,
                 QString *errore)
{
    Anno_fatture f(areas, anno, caso, errore);
    // Registra relies on what Prepara opened, so it runs only after a success.
    return f.Prepara(cartella) && f.Registra();
}

} // namespace

bool Riempi_fatture_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                         QString *error)
{
    // The hook takes every print job and reports it as done, so nothing reaches a printer. The
    // call returns the hook set before, which is put back after the last year.
    auto stampa =
        report::Report::setDeviceHook([](report::Report &, const report::PageList &, const QString &) { return true; });
    const bool ok = Riempi_anni_demo(areas, company, cartelle, anni, error,
                                     [&](const std::filesystem::path &cartella, int anno, QString *errore) {
                                         Caso_demo caso;
                                         // Each year has its own seed, 20252525 for 2024, so its
                                         // invoices do not depend on which other years are filled
                                         // in the same run.
                                         caso.s = 20250501 + uint64_t(anno);
                                         return annoFatture(areas, cartella, anno, caso, errore);
                                     });
    report::Report::setDeviceHook(stampa);
    // What usciteDemo set in the session is cleared after success and failure alike; that is why
    // the result is kept in ok and returned last.
    Sessione_corrente().Area_xmlpdf.clear();
    Sessione_corrente().Identificativo_fiscale_ditta.clear();
    Sessione_corrente().Partita_iva_ditta.clear();
    Sessione_corrente().Data_nuovo_tracciato_xml.clear();
    return ok;
}

} // namespace vorn::demo

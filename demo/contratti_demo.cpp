/*
 * Fills a year with vehicle sale contracts and loan-for-use contracts, together with the records
 * they rest on. Riempi_contratti_demo runs the steps in a fixed order: payment term and settings
 * record, charge codes, models and frames, settings, stock load, loans, sales. The steps share no
 * objects; they find each other's records again through the tables, by code, frame number or
 * description, so those texts must agree across the functions. Prepara_contratti_anno and
 * Salva_contratto_demo are also callable from outside, the second to save one contract from a
 * plain description. Failures travel back as false with a message in the error string.
 */
#include "demo/contratti_demo.h"

#include "demo/giorni_demo.h"
#include "demo/inserimento_demo.h"
#include "demo/movimenti_demo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/contratti/comodato.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/contratti/registrazione_contratto.h"
#include "lib/controlli/orologio.h"
#include "lib/controlli/regole_tabelle.h"
#include "lib/documenti/base/importi.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "masterdata/articoli_mezzi/u_gesartvar.h"
#include "masterdata/articoli_mezzi/u_gesmez.h"
#include "masterdata/articoli_mezzi/u_gestel.h"
#include "masterdata/regole/u_gescau.h"
#include "masterdata/regole/u_gespag.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>

#include <algorithm>
#include <cmath>

#include <utility>
#include <vector>

namespace vorn::demo {

namespace {

// The scooter dealer the frames come from (a generated brand supplier).
constexpr int kMastro_fornitore = 4001, kConto_fornitore = 1;

// One frame to enter and load. The model must be one of the codes Anagrafiche enters in FM_GESMEZ,
// and the plate and the price are read only when usato is set.
struct Telaio_demo
{
    const char *modello, *telaio, *motore;
    double costo;
    int deposito;
    bool usato = false;
    const char *targa = "";
    double prezzo = 0; // sale price of a used frame
};

// The position in this list matters: Carico_telai keeps the record numbers in a parallel vector,
// so record[i] belongs to kTelai[i]. The deposit must be 1 or 2, the only ones it loads; here
// seven frames go to the first and five to the second.
const Telaio_demo kTelai[] = {
    {"SH125ABS", "ZDCJF7700R5100231", "JF77E5100231", 3150, 1},
    {"SH125ABS", "ZDCJF7700R5100232", "JF77E5100232", 3150, 1},
    {"SH125ABS", "ZDCJF7700R5100245", "JF77E5100245", 3150, 2},
    {"SH125ABS", "ZDCJF7700R5100263", "JF77E5100263", 3150, 2},
    {"BEVERLY300", "ZAPMD3100P5004417", "MD31M5004417", 4380, 1},
    {"BEVERLY300", "ZAPMD3100P5004422", "MD31M5004422", 4380, 1},
    {"BEVERLY300", "ZAPMD3100K5001178", "MD31M5001178", 2600, 2, true, "FZ418KP", 3400},
    // Sold by the demo contracts.
    {"SH125ABS", "ZDCJF7700R5100271", "JF77E5100271", 3150, 1},
    {"SH125ABS", "ZDCJF7700R5100288", "JF77E5100288", 3150, 2},
    {"BEVERLY300", "ZAPMD3100P5004431", "MD31M5004431", 4380, 1},
    {"BEVERLY300", "ZAPMD3100P5004436", "MD31M5004436", 4380, 2},
    {"BEVERLY300", "ZAPMD3100J5000862", "MD31M5000862", 2450, 1, true, "FV533RT", 3150},
};

// The payment term of the contracts: one sum at delivery, no instalment.
const char kPagamento_contratti[] = "Saldo in unica soluzione alla consegna";

// The charges' codes, the used-vehicle causal, the models and the frames.
bool Anagrafiche(ui::ScriptedServices &servizi, QString *errore)
{
    // Builds the typed values for one charge code. CB_TIPOCODICE has to stay the last pair,
    // because the discount code below changes it through back().
    auto codice = [](const char *c, const char *desc, const char *iva) {
        return Valori{{"ED_CODICE", QString::fromLatin1(c)},     {">ED_CODICE", {}},
                      {"ED_DESC", QString::fromUtf8(desc)},      {"ED_UNITA_MISU", QStringLiteral("NR")},
                      {"ED_ALIQUOTA", QString::fromLatin1(iva)}, {"CB_TIPOCODICE", QStringLiteral("1")}};
    };
    Valori sconto = codice("SCONTOMEZZO", "Sconto sul mezzo", "22");
    // The discount is the one code entered with type 0; the others keep the 1 set by the lambda.
    sconto.back().second = QStringLiteral("0");
    // The combo box is set by position, so the index comes from the place of the letter Q in
    // kTipi_causale. Contratti later looks for causals whose TIPO is that same letter.
    const QString tipo_q = QString::number(QByteArray(kTipi_causale).indexOf('Q'));
    // The chain stops at the first window that fails. Models must be in before the frames, since
    // each frame is entered by choosing its model by code.
    if (!Inserisci(FM_GESARTVAR,
                   {sconto, codice("IMMIVA", "Immatricolazione - parte IVA", "22"),
                    codice("IMMESE", "Immatricolazione - parte esente", "E15"),
                    codice("LIBIVA", "Libretto di circolazione - parte IVA", "22"),
                    codice("LIBESE", "Libretto di circolazione - parte esente", "E15"),
                    codice("TARIVA", "Targa - parte IVA", "22"), codice("TARESE", "Targa - parte esente", "E15"),
                    codice("PASSESE", "Passaggio di proprietà - parte esente", "E15")},
                   servizi, errore) ||
        // A used vehicle sold under the margin scheme.
        !Inserisci(FM_GESCAU,
                   {{{"ED_DESC", QStringLiteral("Contratto di vendita usato")},
                     {"CB_TIPO", tipo_q},
                     {"CB_USATO", QStringLiteral("1")}}},
                   servizi, errore) ||
        !Inserisci(FM_GESMEZ,
                   {{{"ED_CODICE", "SH125ABS"},
                     {"ED_DESC", "Scooter 125 ABS ruota alta"},
                     {"ED_MARCA", "Honda"},
                     {"ED_MODELLO", "SH 125i ABS"},
                     {"ED_COLORE", "Bianco"},
                     {"AE_CILINDRATA", "125"},
                     {"AE_ANNO", "2025"},
                     {"ED_ALIQUOTA", "22"},
                     {"ED_UNITA_MISU", "NR"},
                     {"AE_PREZZO", "3770,49"},
                     {"AE_COSTO", "3150"},
                     {"AE_MAXSCONTO", "8"},
                     {"CB_IMMLIB", "1"},
                     {"AE_MMCC_FORAB", QString::number(kMastro_fornitore)},
                     {"AE_SSSS_FORAB", QString::number(kConto_fornitore)}},
                    {{"ED_CODICE", "BEVERLY300"},
                     {"ED_DESC", "Scooter 300 hpe ABS/ASR"},
                     {"ED_MARCA", "Piaggio"},
                     {"ED_MODELLO", "Beverly 300"},
                     {"ED_COLORE", "Nero"},
                     {"AE_CILINDRATA", "278"},
                     {"AE_ANNO", "2025"},
                     {"ED_ALIQUOTA", "22"},
                     {"ED_UNITA_MISU", "NR"},
                     {"AE_PREZZO", "5327,87"},
                     {"AE_COSTO", "4380"},
                     {"AE_MAXSCONTO", "5"},
                     {"CB_IMMLIB", "1"},
                     {"AE_MMCC_FORAB", QString::number(kMastro_fornitore)},
                     {"AE_SSSS_FORAB", QString::number(kConto_fornitore)}}},
                   servizi, errore))
        return false;
    TFM_GESTEL *t = ui::openForm(FM_GESTEL);
    QApplication::processEvents();
    // With no form the loop below leaves at once without touching t, and Fine_inserimento receives
    // the failure.
    bool ok = FM_GESTEL != nullptr;
    for (const Telaio_demo &x : kTelai) {
        if (!ok)
            break;
        // The model is chosen first and the values are typed after it, so what the form holds at
        // confirmation is the typed text.
        t->Scegli_mezzo(QString::fromLatin1(x.modello));
        Valori v{{"ED_TELAIO", QString::fromLatin1(x.telaio)}, {"ED_MOTORE", QString::fromLatin1(x.motore)}};
        // Used frames share one year and one mileage. Net and gross price get the same figure,
        // written without decimals: 3400 goes in as "3400" in both fields, as no VAT is split off
        // under code M41.
        if (x.usato)
            v.insert(v.end(), {{"CB_USATO", QStringLiteral("1")},
                               {"ED_TARGA", QString::fromLatin1(x.targa)},
                               {"AE_ANNO", QStringLiteral("2019")},
                               {"AE_KM", QStringLiteral("21400")},
                               {"ED_ALIQUOTA", QStringLiteral("M41")},
                               {"AE_PREZZO", QString::number(x.prezzo, 'f', 0)},
                               {"AE_PREZZOLOR", QString::number(x.prezzo, 'f', 0)}});
        Compila(t, v);
        // A refused confirmation ends the loop, so later frames are not tried.
        ok = t->TB_CONFClick();
    }
    return Fine_inserimento(ok, t, FM_GESTEL, servizi, errore);
}

// The settings records the contract reads (no window edits them): the
// contract settings with the charges' codes, the warehouse's margin-scheme
// code for used vehicles.
bool Impostazioni(QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2")), con(QStringLiteral("TAB_CON")), mag(QStringLiteral("TAB_MAG"));
    if (!Apri_archivi(false, {&con, &mag}, {}, catalogo, true)) {
        *errore = QStringLiteral("impostazioni dei contratti non apribili");
        return false;
    }
    // The record and its counter exist when the year invoiced contracts.
    con.GoTop();
    // Only an empty table gets a new record with the counter at 0; an existing counter is left
    // alone so that the numbering goes on. When run from Riempi_contratti_demo,
    // Prepara_contratti_anno has already made sure of the record, so the path taken is the one
    // that locks it.
    if (con.Eof()) {
        con.AppendBlank();
        con.ReplaceLong("N_CONTRA", 0);
    } else
        con.Rlock(con.RecNo());
    con.ReplaceString("SIGLA", QStringLiteral("VN"));
    // Links each settings field to a charge code by its text. A code renamed in Anagrafiche has to
    // be renamed here as well.
    const std::pair<const char *, const char *> codici[] = {
        {"CODICESCOM", "SCONTOMEZZO"}, {"CODICEIMM1", "IMMESE"},  {"CODICEIMM2", "IMMIVA"},
        {"CODICELIB1", "LIBIVA"},      {"CODICELIB2", "LIBESE"},  {"CODICETC1", "TARIVA"},
        {"CODICETC2", "TARESE"},       {"CODICEPP", "PASSAGGIO"}, {"CODICEPPE", "PASSESE"}};
    for (const auto &[campo, codice] : codici)
        con.ReplaceString(campo, QString::fromLatin1(codice));
    con.Commit();
    con.Unlock(0);
    mag.GoTop();
    // A code already set for used vehicles is kept; only an empty one is filled, with the same M41
    // that Anagrafiche types on the used frames.
    if (!mag.Eof() && mag.GetTrimString("ESESCAUSA").isEmpty()) {
        mag.Rlock(mag.RecNo());
        mag.ReplaceString("ESESCAUSA", QStringLiteral("M41"));
        mag.Commit();
        mag.Unlock(0);
    }
    return true;
}

// The frames bought from the dealer, through a stock load with a line per
// frame, as the movement window enters them.
bool Carico_telai(int anno, QString *errore)
{
    Tabella catalogo(QStringLiteral("TABM2")), cau(QStringLiteral("CAUSAMAG")), tel(QStringLiteral("MEZZITEL"));
    if (!Apri_archivi(false, {&cau, &tel}, {}, catalogo, true)) {
        *errore = QStringLiteral("causali e telai non apribili");
        return false;
    }
    // Record number of the first live causal that is a load (C) from a supplier (F) and raises the
    // stock (+). Zero means none found, and it also keeps the loop going; the number is stored
    // inside the loop because Skip moves the table on after the match.
    int carico = 0;
    cau.SetOrder(0);
    for (cau.GoTop(); !cau.Eof() && carico == 0; cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"C" &&
            cau.GetTrimString("CLI_FOR").toUpper() == u"F" && cau.GetTrimString("GIACENZA") == u"+")
            carico = int(cau.RecNo());
    // The frame number is searched as a key padded to 20 characters, so a 17-character number gets
    // three trailing spaces. The field is compared again after the search, so that only the exact
    // frame is accepted.
    tel.SetOrder(2);
    std::vector<uint32_t> record;
    for (const Telaio_demo &x : kTelai) {
        if (!tel.Seek(QString::fromLatin1(x.telaio).leftJustified(20, u' ')) ||
            tel.GetTrimString("TELAIO") != QLatin1String(x.telaio)) {
            *errore = QStringLiteral("telaio %1 non trovato").arg(QLatin1String(x.telaio));
            return false;
        }
        // Pushed once per row in list order; a missing frame returns earlier, so the vector never
        // has a gap and its indexes match kTelai.
        record.push_back(tel.RecNo());
    }
    if (carico == 0) {
        *errore = QStringLiteral("causale di carico da fornitore assente");
        return false;
    }
    Movimento_magazzino m;
    if (!m.Apri()) {
        *errore = QStringLiteral("movimenti di magazzino non apribili");
        return false;
    }
    // One delivery note per deposit: the load puts each frame in its deposit.
    const QDate giorno = Giorno_lavoro_demo(QDate(anno, 2, 14));
    // The two notes differ only in deposit and document number: 2417 for deposit 1, 2418 for
    // deposit 2. Adding a deposit to kTelai means widening this loop too, or the check at the end
    // fails for its frames.
    for (int deposito = 1; deposito <= 2; ++deposito) {
        bool ok = Nuovo_carico_demo(m, {.causale = carico,
                                        .giorno = giorno,
                                        .mmcc = kMastro_fornitore,
                                        .ssss = kConto_fornitore,
                                        .deposito = deposito,
                                        .documento = 2416 + deposito});
        // Goes by index rather than by element because the record number of the frame is needed
        // beside its row. The first line that fails ends the loop, and the movement is then not
        // saved.
        for (size_t i = 0; ok && i < std::size(kTelai); ++i) {
            const Telaio_demo &x = kTelai[i];
            if (x.deposito != deposito)
                continue;
            ok = Aggiungi_telaio_demo(m, QString::fromLatin1(x.modello), QString::fromLatin1(x.telaio), record[i],
                                      x.costo);
        }
        if (!ok || !m.Salva()) {
            *errore = QStringLiteral("carico dei telai nel deposito %1 non registrato").arg(deposito);
            return false;
        }
    }
    // The load was saved through the movement object, so this table is refreshed before its frames
    // are read back.
    tel.Refresh();
    // Proves the load took effect: each frame must be in stock exactly once and in the deposit of
    // its row. Contracts sells some of these frames later, so a wrong stock is better stopped
    // here.
    for (size_t i = 0; i < record.size(); ++i) {
        tel.Go(record[i]);
        if (tel.GetDouble("GIACENZA") != 1 || tel.GetInteger("DEPOSITO") != kTelai[i].deposito) {
            *errore = QStringLiteral("telaio %1 non in giacenza dopo il carico").arg(QLatin1String(kTelai[i].telaio));
            return false;
        }
    }
    return true;
}

// Two loan-for-use contracts for the first two customers, with their
// interventions, through the contract's own save.
bool Comodati(int anno, QString *errore)
{
    Tabella clienti(QStringLiteral("CLIENTI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&clienti}, {QStringLiteral("CLIENTI")}, catalogo, true)) {
        *errore = QStringLiteral("CLIENTI non aperto");
        return false;
    }
    // Up to two live customers with a complete account. Finding fewer is not an error: the saving
    // loop is also bounded by this size, so there are simply fewer contracts.
    std::vector<std::pair<int, int>> conti;
    clienti.SetOrder(1);
    for (clienti.GoTop(); !clienti.Eof() && conti.size() < 2; clienti.Skip(1))
        if (!clienti.IsDeleted() && clienti.GetLong("MMCC") > 0 && clienti.GetLong("SSSS") > 0)
            conti.emplace_back(clienti.GetLong("MMCC"), clienti.GetLong("SSSS"));
    clienti.Close();
    struct Comodato_demo
    {
        // Day of signing. The rows must stay in ascending order of this date, because the loop
        // below stops at the first one still to come.
        QDate data;
        double bene, installazione;
        const char *durata, *note;
        int giorni;
        // Each intervention carries its own date, which may be later than today even when the
        // contract is not.
        std::vector<Intervento_comodato> interventi;
    };
    const Comodato_demo righe[] = {
        {QDate(anno, 2, 3),
         1850,
         220,
         "36 mesi",
         "Macchina caffè professionale due gruppi con macinadosatore",
         15,
         {{QDate(anno, 2, 3), QStringLiteral("Installazione e taratura"), 120, 0, false},
          {QDate(anno, 4, 18), QStringLiteral("Sostituzione guarnizioni gruppo"), 45.50, 0, false}}},
        {QDate(anno, 3, 10),
         940,
         80,
         "24 mesi",
         "Vetrina frigorifera per bibite",
         30,
         {{QDate(anno, 3, 10), QStringLiteral("Consegna e collaudo"), 60, 0, false}}},
    };
    Contratto_comodato c;
    if (!c.Apri()) {
        *errore = QStringLiteral("tabelle dei comodati non aperte");
        return false;
    }
    // The contracts signed up to today (each installed on its day), with the
    // interventions made so far.
    const QDate oggi = vorn::Oggi();
    for (size_t i = 0; i < conti.size() && i < std::size(righe); ++i) {
        const Comodato_demo &r = righe[i];
        // Leaves the loop instead of skipping the row. Before 3 February of the year nothing is
        // entered, and the function still succeeds.
        if (r.data > oggi)
            break;
        // On 15 March, for example, both contracts are saved, but the first with only its
        // installation: the intervention of 18 April is dropped. For a past year the lists go in
        // whole.
        std::vector<Intervento_comodato> interventi;
        for (const Intervento_comodato &x : r.interventi)
            if (x.data <= oggi)
                interventi.push_back(x);
        Dati_comodato d;
        d.data = r.data;
        d.mmcc = conti[i].first;
        d.ssss = conti[i].second;
        d.costo_bene = r.bene;
        d.costo_installazione = r.installazione;
        d.durata = QString::fromLatin1(r.durata);
        d.giorni_ordini = r.giorni;
        d.note = QString::fromUtf8(r.note);
        d.penali = QStringLiteral("Mancata restituzione del bene: addebito del costo del bene.");
        Esito_comodato e;
        if (!c.Salva(d, interventi, e)) {
            *errore = QStringLiteral("contratto di comodato non salvato");
            return false;
        }
    }
    return true;
}

// An accessory line as the contract's grid writes it from the article: its
// list 1 price and VAT code, the revenue account of the article, else of
// the warehouse's sales.
bool Riga_articolo(Contratto_vendita &c, const QString &descrizione, double qta, QString *errore)
{
    // Both are the contract's own tables, not copies, so moving them here moves them for the
    // contract object as well.
    Tabella &articoli = c.Tabella_di(QStringLiteral("ARTICOLI")), &mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
    uint32_t trovato = 0;
    // Takes the first live article whose description is exactly the given text. Skip runs once
    // more after the match, which is why the record number is kept and the article is fetched
    // again with Go below.
    for (articoli.GoTop(); !articoli.Eof() && trovato == 0; articoli.Skip(1))
        if (!articoli.IsDeleted() && articoli.GetTrimString("DESC") == descrizione)
            trovato = articoli.RecNo();
    if (trovato == 0) {
        *errore = QStringLiteral("articolo %1 assente").arg(descrizione);
        return false;
    }
    articoli.Go(trovato);
    int mmcc = articoli.GetInteger("MMCC_RICAV"), ssss = articoli.GetInteger("SSSS_RICAV");
    mag.GoTop();
    // The account counts only as a pair: if either half is zero, both are replaced by those of the
    // warehouse settings. An article with 0 and 12 does not keep the 12.
    if ((mmcc == 0 || ssss == 0) && !mag.Eof()) {
        mmcc = mag.GetInteger("MMCC_VEND");
        ssss = mag.GetInteger("SSSS_VEND");
    }
    const double prezzo = articoli.GetDouble("PREZZO_1");
    Tabella &b = c.Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("A"));
    b.ReplaceString("ARTICOLO", articoli.GetTrimString("CODICE").toUpper());
    b.ReplaceString("DESC", articoli.GetTrimString("DESC"));
    b.ReplaceString("UM", articoli.GetTrimString("UNITA_MISU").toUpper());
    b.ReplaceString("IVA", articoli.GetTrimString("ALIQUOTA").toUpper());
    b.ReplaceDouble("QTA", qta);
    b.ReplaceDouble("PREZZO", prezzo);
    // Rounded to cents: 3 pieces at 4.333 make 12.999 and are written as 13.00.
    b.ReplaceDouble("IMPORTO", std::round(qta * prezzo * 100) / 100);
    // If the fallback is incomplete too, both halves are written as zero, so the line never
    // carries half an account.
    b.ReplaceDouble("MMCC_MERCI", mmcc > 0 && ssss > 0 ? mmcc : 0);
    b.ReplaceDouble("SSSS_MERCI", mmcc > 0 && ssss > 0 ? ssss : 0);
    b.ReplaceDouble("RECART", trovato);
    b.Commit();
    return true;
}

// A charge line (".1"): the amount as typed, the charges' revenue account.
void Riga_spesa(Contratto_vendita &c, const QString &descrizione, double importo)
{
    // Unlike an article line it gets no quantity, price, account or article record; those fields
    // stay as the blank row leaves them. The VAT code is fixed at 22 and the amount is written
    // unrounded.
    Tabella &b = c.Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("V"));
    b.ReplaceString("ARTICOLO", QStringLiteral(".1"));
    b.ReplaceString("DESC", descrizione);
    b.ReplaceString("IVA", QStringLiteral("22"));
    b.ReplaceDouble("IMPORTO", importo);
    b.Commit();
}

// Five contracts of the current year through the contract's own save: new
// scooters with registration, plate, a discount, accessories and a down
// payment, one with a trade-in, and a used scooter under the margin scheme.
// Each is paid in one sum at delivery.
bool Contratti(int anno, QString *errore)
{
    // Opened once and used for all the contracts; its tables serve both for the choices below and
    // inside Salva_contratto_demo.
    Contratto_vendita c;
    if (!c.Apri()) {
        *errore = QStringLiteral("tabelle dei contratti non aperte");
        return false;
    }
    Tabella &clienti = c.Tabella_di(QStringLiteral("CLIENTI")), &cau = c.Tabella_di(QStringLiteral("CAUSAMAG")),
            &pag = c.Tabella_di(QStringLiteral("CONDPAG")), &mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
    struct Cliente
    {
        uint32_t record;
        int mmcc, ssss;
    };
    // One customer per contract. Those with a value in ESE_IVA or IVA_AGE are passed over, so the
    // VAT codes typed on the contracts are not at odds with a customer's own.
    std::vector<Cliente> conti;
    clienti.SetOrder(1);
    for (clienti.GoTop(); !clienti.Eof() && conti.size() < 5; clienti.Skip(1))
        if (!clienti.IsDeleted() && clienti.GetLong("MMCC") > 0 && clienti.GetLong("SSSS") > 0 &&
            clienti.GetTrimString("ESE_IVA").isEmpty() && clienti.GetTrimString("IVA_AGE").isEmpty())
            conti.push_back({clienti.RecNo(), int(clienti.GetLong("MMCC")), int(clienti.GetLong("SSSS"))});
    // Record numbers, with 0 for not found. The code relies on this both to stop at the first
    // match and to test for missing ones.
    int nuovo = 0, usato = 0, pagamento = 0;
    for (uint32_t r = 1; r <= cau.RecCount(); ++r) {
        cau.Go(r);
        if (cau.IsDeleted() || cau.GetTrimString("TIPO").toUpper() != u"Q")
            continue;
        // The reference picks which of the two numbers the record may fill: nuovo when USATO is
        // empty, usato otherwise. With causals of type Q at records 8 (new), 11 (used) and 14
        // (new), the result is 8 and 11, since a number already set is kept.
        int &k = cau.GetTrimString("USATO").isEmpty() ? nuovo : usato;
        if (k == 0)
            k = int(r);
    }
    // The term is known only by its text, so it is looked up with the same constant
    // Prepara_contratti_anno used to enter it.
    for (uint32_t r = 1; r <= pag.RecCount() && pagamento == 0; ++r) {
        pag.Go(r);
        if (!pag.IsDeleted() && pag.GetTrimString("PAGAMENTO") == QLatin1String(kPagamento_contratti))
            pagamento = int(r);
    }
    // All that the contracts share is checked before the first save, so a missing customer, causal
    // or term leaves no contract half of the way through the list. The causal for new vehicles
    // must already exist; only the used one is entered in this code.
    if (conti.size() < 5 || nuovo == 0 || usato == 0 || pagamento == 0) {
        *errore = QStringLiteral("clienti, causali o pagamento dei contratti assenti");
        return false;
    }
    mag.GoTop();
    const bool cassa = !mag.Eof() && mag.GetTrimString("ATTCASSA").toUpper() == u"S";

    // What varies between the contracts. Zero, false and a null or empty text mean that the part
    // is absent, and the loop below then leaves its fields out altogether.
    struct Contratto_demo
    {
        int mese, giorno;
        const char *telaio;
        bool usato;
        // Net and gross of the same discount at 22 %, kept by hand: 204.92 becomes 250.00 and
        // 409.84 becomes 500.00. Change both together.
        double sconto, sconto_lordo; // on the vehicle
        bool immatricolazione;
        double acconto;
        const char *nota_acconto;
        const char *accessorio; // an article sold with it, by its description
        double qta;
        double consegna; // delivery charge, 0 none
        bool permuta;    // an old SH 125 taken in part exchange
    };
    // Each frame must be in kTelai, be sold only once, and have the same used flag there.
    // Accessories are found by exact description, so an article with that text must exist in the
    // archive.
    const Contratto_demo righe[] = {
        {3, 6, "ZDCJF7700R5100271", false, 204.92, 250.00, true, 500, "Assegno bancario", "Lucchetto in ottone grande",
         2, 0, false},
        {3, 20, "ZAPMD3100P5004431", false, 0, 0, true, 1000, "Bonifico", nullptr, 0, 60, true},
        {4, 9, "ZAPMD3100J5000862", true, 0, 0, false, 300, "Contanti", "Lucchetto in ottone extra", 1, 0, false},
        {5, 15, "ZDCJF7700R5100288", false, 0, 0, true, 0, "", nullptr, 0, 0, false},
        {6, 3, "ZAPMD3100P5004436", false, 409.84, 500.00, true, 1500, "Assegno circolare",
         "Lucchetto in ottone grande", 1, 60, false},
    };
    // Row i goes to customer i without a further check. A sixth row would need the limit of five
    // raised both where the customers are gathered and where their number is tested.
    for (size_t i = 0; i < std::size(righe); ++i) {
        const Contratto_demo &x = righe[i];
        const QDate data = Giorno_lavoro_demo(QDate(anno, x.mese, x.giorno));
        Contratto_demo_dati d;
        d.data = data;
        d.causale = x.usato ? usato : nuovo;
        d.mmcc = conti[i].mmcc;
        d.ssss = conti[i].ssss;
        d.pagamento = pagamento;
        d.telaio = QString::fromLatin1(x.telaio);
        d.usato = x.usato;
        QHash<QString, QVariant> &v = d.altri;
        // Fields added here go into altri, which Salva_contratto_demo lays over the values it
        // works out itself.
        if (x.sconto > 0) {
            v.insert(QStringLiteral("IMPSCO"), x.sconto);
            v.insert(QStringLiteral("IMPSCOLOR"), x.sconto_lordo);
            v.insert(QStringLiteral("ALQSCO"), QStringLiteral("22"));
        }
        if (x.immatricolazione) {
            // 122,95 + 22 % = 150,00 and 80,00 exempt; the plate 40,98 + 22 %
            // = 50,00 and 12,00 exempt.
            for (auto [campo, valore] : {std::pair{"CODIMMLIB", "IMMIVA"},
                                         {"ALQIMM", "22"},
                                         {"CODIMMLIBE", "IMMESE"},
                                         {"ALQIMME", "E15"},
                                         {"CODTAR", "TARIVA"},
                                         {"ALQTAR", "22"},
                                         {"CODTARE", "TARESE"},
                                         {"ALQTARE", "E15"}})
                v.insert(QString::fromLatin1(campo), QString::fromLatin1(valore));
            // The taxed parts have a net and a gross field; the exempt parts have one amount only.
            for (auto [campo, valore] : {std::pair{"IMPIMMLIB", 122.95},
                                         {"IMPIMMLIBL", 150.00},
                                         {"IMPIMMLIBE", 80.00},
                                         {"IMPTAR", 40.98},
                                         {"IMPTARL", 50.00},
                                         {"IMPTARE", 12.00}})
                v.insert(QString::fromLatin1(campo), valore);
        }
        if (x.permuta) {
            for (auto [campo, valore] : {std::pair{"CODICE_P", "SH125ABS"},
                                         {"TELAIO_P", "ZDCJF0800E5012345"},
                                         {"DESC_P", "Scooter 125 ruota alta (2014)"},
                                         {"MARCA_P", "Honda"},
                                         {"MODELLO_P", "SH 125i"},
                                         {"COLORE_P", "Grigio"},
                                         {"TARGA_P", "EL472TS"},
                                         {"IVA_P", "M41"}})
                v.insert(QString::fromLatin1(campo), QString::fromLatin1(valore));
            // The numbers are inserted one by one as doubles because the list above is made of
            // text pairs, its type being fixed by the first one.
            v.insert(QStringLiteral("ANNO_P"), 2014.0);
            v.insert(QStringLiteral("KM_P"), 38500.0);
            v.insert(QStringLiteral("CILIN_P"), 125.0);
            v.insert(QStringLiteral("IMPORTO_P"), 900.0);
        }
        // The down payment bears the date of the contract. Its type is written only when the cash
        // desk is active in the warehouse settings.
        if (x.acconto > 0) {
            v.insert(QStringLiteral("DATA_D1"), data);
            v.insert(QStringLiteral("IMPO_D1"), x.acconto);
            v.insert(QStringLiteral("NOTE_D1"), QString::fromLatin1(x.nota_acconto));
            if (cassa)
                v.insert(QStringLiteral("TIPO_D1"), QStringLiteral("CO"));
        }
        if (x.accessorio)
            d.accessori.emplace_back(QString::fromLatin1(x.accessorio), x.qta);
        if (x.consegna > 0)
            d.spese.emplace_back(QStringLiteral("Consegna a domicilio"), x.consegna);
        // The record number is of no use here, hence the null. The first refusal ends the run, and
        // nothing in this function undoes the contracts saved before it.
        if (!Salva_contratto_demo(c, d, nullptr, errore))
            return false;
    }
    return true;
}

} // namespace

// Makes sure of the two things a year needs before contracts: the settings record and the payment
// term, whose record number goes back in *pagamento. Both are created only when absent, so a
// second call adds nothing.
bool Prepara_contratti_anno(int *pagamento, QString *error)
{
    Tabella catalogo(QStringLiteral("TABM2")), con(QStringLiteral("TAB_CON")), pag(QStringLiteral("CONDPAG"));
    // Returns the record number of the payment term, or 0. It refreshes on every call because the
    // second search has to see the record just entered through the payment window.
    auto trovato = [&] {
        pag.Refresh();
        for (uint32_t r = 1; r <= pag.RecCount(); ++r) {
            pag.Go(r);
            if (!pag.IsDeleted() && pag.GetTrimString("PAGAMENTO") == QLatin1String(kPagamento_contratti))
                return int(r);
        }
        return 0;
    };
    // Table errors raised while opening, searching or writing end up as a message and false
    // instead of leaving the function.
    try {
        if (!Apri_archivi(false, {&con, &pag}, {}, catalogo, true)) {
            *error = QStringLiteral("impostazioni dei contratti non apribili");
            return false;
        }
        con.GoTop();
        // The record is created with just the counter and the initials; the charge codes are
        // written by Impostazioni.
        if (con.Eof()) {
            con.AppendBlank();
            con.ReplaceLong("N_CONTRA", 0);
            con.ReplaceString("SIGLA", QStringLiteral("VN"));
            con.Commit();
            con.Unlock(0);
        }
        *pagamento = trovato();
        // Entered only when the first search fails, then searched again for its number. If the
        // window reports success but the term still cannot be found, the result stays 0 and the
        // function fails at the end.
        if (*pagamento == 0) {
            ui::ScriptedServices servizi;
            if (!Inserisci(FM_GESPAG, {{{"ED_PAGAMENTO", QString::fromLatin1(kPagamento_contratti)}}}, servizi, error))
                return false;
            *pagamento = trovato();
        }
    } catch (const TableError &x) {
        *error = QString::fromUtf8(x.what());
        return false;
    }
    if (*pagamento == 0)
        *error = QStringLiteral("pagamento dei contratti non registrato");
    return *pagamento != 0;
}

// Saves one contract from its description: finds customer, frame and model, works out the price,
// lays the caller's fields on top, adds the lines and calls Salva_contratto. The contract must
// already be open, since its tables are used throughout. The year's records, such as the payment
// term and the causal, come in as record numbers and are not checked here.
bool Salva_contratto_demo(Contratto_vendita &c, const Contratto_demo_dati &x, uint32_t *record, QString *errore)
{
    Tabella &clienti = c.Tabella_di(QStringLiteral("CLIENTI")), &mezzi = c.Tabella_di(QStringLiteral("MEZZI")),
            &tel = c.Tabella_di(QStringLiteral("MEZZITEL")), &mag = c.Tabella_di(QStringLiteral("TAB_MAG")),
            &iva = c.Tabella_di(QStringLiteral("TAB_IVA"));
    uint32_t record_cliente = 0;
    clienti.Refresh();
    // Once the customer is found the loop ends without another Go, so the table stays on that
    // record. The name, address and tax data below are read from there, and a change to the loop
    // must keep this.
    for (uint32_t r = 1; r <= clienti.RecCount() && record_cliente == 0; ++r) {
        clienti.Go(r);
        if (!clienti.IsDeleted() && clienti.GetLong("MMCC") == x.mmcc && clienti.GetLong("SSSS") == x.ssss)
            record_cliente = r;
    }
    tel.Refresh();
    tel.SetOrder(2);
    if (record_cliente == 0 || !tel.Seek(x.telaio.leftJustified(20, u' ')) || tel.GetTrimString("TELAIO") != x.telaio) {
        *errore = QStringLiteral("cliente o telaio %1 del contratto non trovato").arg(x.telaio);
        return false;
    }
    const uint32_t record_telaio = tel.RecNo();
    // The model is taken from the frame, not from the caller, so the two cannot disagree. The
    // table must stay on the frame: its engine number, and for used ones its price and plate, are
    // read further down.
    const QString modello = tel.GetTrimString("CODICE").toUpper();
    mezzi.Refresh();
    mezzi.SetOrder(1);
    if (!mezzi.Seek(modello.leftJustified(20, u' '))) {
        *errore = QStringLiteral("modello %1 non trovato").arg(modello);
        return false;
    }
    const uint32_t record_mezzo = mezzi.RecNo();
    mag.Refresh();
    mag.GoTop();
    const bool cassa = !mag.Eof() && mag.GetTrimString("ATTCASSA").toUpper() == u"S";
    const QString nome = clienti.GetTrimString("RAG_SOC");
    // Numeric fields are given as doubles, the record numbers of causal and payment included. The
    // number is 0, as none is chosen here. The customer's data are written into the contract
    // itself, not only its account.
    QHash<QString, QVariant> v{{QStringLiteral("NUMERO"), 0.0},
                               {QStringLiteral("DATA"), x.data},
                               {QStringLiteral("CODCAUSA"), double(x.causale)},
                               {QStringLiteral("SIGLA"), x.sigla},
                               {QStringLiteral("MMCC"), double(x.mmcc)},
                               {QStringLiteral("SSSS"), double(x.ssss)},
                               {QStringLiteral("CLIENTE"), nome},
                               {QStringLiteral("INDIRIZZO"), clienti.GetTrimString("INDIRIZZO")},
                               {QStringLiteral("LOCALITA"), clienti.GetTrimString("LOCALITA")},
                               {QStringLiteral("CAP"), clienti.GetTrimString("CAP")},
                               {QStringLiteral("PROVINCIA"), clienti.GetTrimString("PROVINCIA")},
                               {QStringLiteral("COD_PARTIV"), clienti.GetTrimString("COD_PARTIV")},
                               {QStringLiteral("COD_FISCAL"), clienti.GetTrimString("COD_FISCAL")},
                               {QStringLiteral("PAGAMENTO"), double(x.pagamento)},
                               {QStringLiteral("LISTINO"), 1.0},
                               {QStringLiteral("MEZZO"), modello},
                               {QStringLiteral("TELAIO"), x.telaio},
                               {QStringLiteral("MMOTORE"), tel.GetTrimString("MOTORE")},
                               {QStringLiteral("TIPO"), mezzi.GetTrimString("IMMLIB").toUpper()}};
    QString iva_listino;
    // The VAT code of a used vehicle comes from its frame, that of a new one from its model.
    if (x.usato) {
        // The margin scheme: the used frame's price, no VAT shown.
        iva_listino = tel.GetTrimString("ALIQUOTA").toUpper();
        v.insert(QStringLiteral("PREZZO"), tel.GetDouble("PREZZO"));
        v.insert(QStringLiteral("PREZZOLOR"), tel.GetDouble("PREZZO"));
        v.insert(QStringLiteral("MTARGA"), tel.GetTrimString("TARGA"));
    } else {
        // The model's list price net and with its VAT.
        iva_listino = mezzi.GetTrimString("ALIQUOTA").toUpper();
        // A negative rate counts as zero, so the gross then equals the net. Otherwise the gross is
        // rounded to cents: 3770.49 at 22 % gives 459999.78, rounded to 460000, which is 4600.00.
        const double netto = mezzi.GetDouble("PREZZO"), aliquota = std::max(0.0, Aliquota_iva(iva, iva_listino));
        v.insert(QStringLiteral("PREZZO"), netto);
        v.insert(QStringLiteral("PREZZOLOR"), std::round(netto * (100 + aliquota)) / 100);
    }
    v.insert(QStringLiteral("ALQLIS"), iva_listino);
    // Comes after the defaults on purpose: inserting an existing key in a QHash replaces its
    // value, so the caller can override a field set above.
    for (auto i = x.altri.cbegin(); i != x.altri.cend(); ++i)
        v.insert(i.key(), i.value());
    // The new contract is started first, then the lines go into its buffer. An accessory that
    // cannot be found returns before the save.
    c.Nuovo();
    for (const auto &[descrizione, qta] : x.accessori)
        if (!Riga_articolo(c, descrizione, qta, errore))
            return false;
    for (const auto &[descrizione, importo] : x.spese)
        Riga_spesa(c, descrizione, importo);
    // Repeats in typed form what the field values hold, plus the record numbers found above.
    // Account, causal, payment, model and frame must be the same in both, so take them from the
    // same variables.
    Stato_contratto s;
    s.causale = x.causale;
    s.mmcc = x.mmcc;
    s.ssss = x.ssss;
    s.record_cliente = record_cliente;
    s.nome_cliente = nome;
    s.pagamento = x.pagamento;
    s.mezzo = modello;
    s.record_mezzo = record_mezzo;
    s.telaio = x.telaio;
    s.record_telaio = record_telaio;
    s.iva_listino = iva_listino;
    s.tipo_immatricolazione = mezzi.GetTrimString("IMMLIB").toUpper();
    s.cassa_attiva = cassa;
    s.vendita_usato = x.usato;
    Esito_contratto e;
    if (!Salva_contratto(c, v, s, false, e)) {
        *errore = QStringLiteral("contratto del telaio %1 non salvato (%2)").arg(x.telaio, e.campo);
        return false;
    }
    // The caller may pass null when the record number does not matter; it is written only after a
    // successful save.
    if (record)
        *record = e.record;
    return true;
}

bool Riempi_contratti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                           const std::filesystem::path &year, int anno, QString *error)
{
    return Riempi_anno_demo(
        areas, company, year, QStringLiteral("Impostazioni dei contratti dimostrative: "),
        [anno](ui::ScriptedServices &servizi, QString *e) {
            // Only needed for the call: Contratti looks the term up again by its text.
            int pagamento = 0;
            // The order carries the dependencies: Carico_telai needs the frames and their supplier
            // causal, and Contratti needs the loaded frames, the used causal, the charge codes and
            // the payment term. The && chain stops at the first failure, so a later step never
            // runs on missing records.
            return Prepara_contratti_anno(&pagamento, e) && Anagrafiche(servizi, e) && Impostazioni(e) &&
                   Carico_telai(anno, e) && Comodati(anno, e) && Contratti(anno, e);
        },
        error);
}

} // namespace vorn::demo

// The partner files of the invoice list on the real widgets, compared byte
// by byte with files built by hand: TEMRA in both layouts (two DDTs of one
// invoice, a zero quantity, an exempt rate, an invoice that is not of kind
// R left out) and its refusals (a figure too large or negative, a DDT not invoiced, a
// goods line before any DDT: no file); GORLAT for March with a return, a
// riepilogative invoice, a customer not taking part and the stock from the
// year's opening, and its refusal of a category product without litres;
// Esc in both, No going on and Yes leaving no file.

#include "reports/per_numero/u_ssfatxnum.h"

#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Creates the missing parent folders, then replaces the file's content. The ASSERT needs a
// function returning void and leaves only this helper: the constructors that call it carry on
// after a failure.
void scrivi(const std::filesystem::path &file, const QByteArray &testo)
{
    std::filesystem::create_directories(file.parent_path());
    QFile f(QString::fromStdString(file.string()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
}

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison tells a
// missing file from an empty one.
QByteArray leggi(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(mancante)");
}

// Opens the year's tables and adds rows to them, before the form opens or, in one test, while it
// is already open. The methods fill only the fields the exports need, and the caller keeps the
// rows consistent with each other: nothing here checks that an invoice and its lines agree.
struct Tabelle_anno
{
    Tabella causamag, fatture, fatmov, clienti, bolle, clidesti, tab_iva, articoli, tipostma, bolmov, movdet;
    Tabelle_anno()
    {
        const std::pair<Tabella *, const char *> t[] = {
            {&causamag, "CAUSAMAG"}, {&fatture, "FATTURE"},   {&fatmov, "FATMOV"},   {&clienti, "CLIENTI"},
            {&bolle, "BOLLE"},       {&clidesti, "CLIDESTI"}, {&tab_iva, "TAB_IVA"}, {&articoli, "ARTICOLI"},
            {&tipostma, "TIPOSTMA"}, {&bolmov, "BOLMOV"},     {&movdet, "MOVDET"}};
        for (auto [tab, nome] : t)
            apriTabella(*tab, QString::fromLatin1(nome));
    }
    // No code is passed: documents refer to a causal by its place in the order of these calls, the
    // first being 1. Adding one in the middle would shift the numbers used by the invoices and
    // movements below. The sign tells how the causal moves the stock: "-" lowers it, "+" raises
    // it, empty leaves it alone.
    void causale(const char *desc, const char *tipo, const char *segno)
    {
        aggiungi(causamag, {{"DESC", QString::fromLatin1(desc)},
                            {"TIPO", QString::fromLatin1(tipo)},
                            {"GIACENZA", QString::fromLatin1(segno)}});
    }
    // The kind is written on the invoice as well as on its causal, so tipo must repeat the one
    // given to causale for the same number.
    void fattura(int numero, const QDate &d, int causale, const char *tipo, int mmcc, int ssss,
                 const char *sezionale = "")
    {
        aggiungi(fatture, {{"NUMERO", numero},
                           {"DATA", d},
                           {"CODCAUSA", causale},
                           {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                           {"SEZIONALE", QString::fromLatin1(sezionale)},
                           {"MMCC", mmcc},
                           {"SSSS", ssss}});
    }
    // Kind "A" is a goods line and "D" a descriptive one, which leaves customer, rate and unit at
    // their defaults. The amount goes into both IMPXFAT and IMPORTO; no price is stored, so the
    // expected price is the amount divided by the quantity. The description is read as UTF-8, the
    // other texts as Latin-1.
    void riga(int numero, const QDate &d, int causale, const char *tipo, const char *art, const char *desc, double qta,
              double importo, const char *iva = "", const char *um = "", int mmcc = 0, int ssss = 0)
    {
        aggiungi(fatmov, {{"NUMERO", numero},
                          {"DATA", d},
                          {"CODCAUSA", causale},
                          {"TIPO", QString::fromLatin1(tipo)},
                          {"ARTICOLO", QString::fromLatin1(art)},
                          {"DESC", QString::fromUtf8(desc)},
                          {"QTA", qta},
                          {"IMPXFAT", importo},
                          {"IMPORTO", importo},
                          {"IVA", QString::fromLatin1(iva)},
                          {"UM", QString::fromLatin1(um)},
                          {"MMCC", mmcc},
                          {"SSSS", ssss}});
    }
};

// TEMRA: customer 401/23 (supplier code ABC), invoice 10 of kind R with the
// DDTs 123 (to the destination of co-operative COOP77) and 124 (no
// destination), invoice 11 of kind F.
struct Ambiente_temra : Lista_numero_prova<TFM_SSFATXNUM>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    QTemporaryDir uscita;
    const QDate d10{2025, 3, 10};

    explicit Ambiente_temra(const std::function<void(Tabelle_anno &)> &ritocco = {})
    {
        scrivi(area.home / "filtemra.ini", "[DATI]\r\nAREAFILE=\r\nNOME=\r\n");
        Tabelle_anno t;
        t.causale("FATTURA RIEPILOGATIVA", "R", "");
        t.causale("FATTURA ACCOMPAGNATORIA", "F", "-");
        aggiungi(
            t.clienti,
            {{"MMCC", 401}, {"SSSS", 23}, {"RAG_SOC", QStringLiteral("Coop Nord")}, {"GRUPPO", QStringLiteral("ABC")}});
        // The DDT's address below is written "via po 5 ", with other capitals and a trailing
        // blank, and must still match this destination. The expected file carries COOP77 on the
        // header of DDT 124 too, although that one has no address.
        aggiungi(t.clidesti, {{"MMCC", 401},
                              {"SSSS", 23},
                              {"INDIR_CONS", QStringLiteral("Via Po 5")},
                              {"REFERENTE", QStringLiteral("COOP77")}});
        // Three rates for three outcomes in the last field of a goods record: 22 and 4 are written
        // as numbers, while the exempt code E gives "1" and two blanks.
        aggiungi(t.tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(t.tab_iva, {{"CODICE", QStringLiteral("4")}, {"ALIQUOTA", 4}});
        aggiungi(t.tab_iva, {{"CODICE", QStringLiteral("E")}, {"ALIQUOTA", 0}, {"ACC2", QStringLiteral("S")}});
        // The order matters: DDT 124 is record 2 of the table, and the refusal for a DDT not
        // invoiced alters it by that record number.
        for (auto [n, giorno, indirizzo] : {std::tuple{123, 5, "via po 5 "}, std::tuple{124, 6, ""}})
            aggiungi(t.bolle, {{"NUMERO", n},
                               {"DATA", QDate(2025, 3, giorno)},
                               {"NUMFAT", 10},
                               {"DATAFAT", d10},
                               {"STATO", QStringLiteral("F")},
                               {"CONS_INDIR", QString::fromLatin1(indirizzo)}});
        t.fattura(10, d10, 1, "R", 401, 23);
        t.fattura(11, d10, 2, "F", 401, 23);
        // A descriptive line opens a DDT, and the goods lines after it belong to that DDT until
        // the next such line. Number and date are in the text itself, once after "Rif. DDT N." and
        // once after "DDT N.", and both forms must be understood.
        t.riga(10, d10, 1, "D", ".3", "Rif. DDT N. 123 DEL 05.03.2025", 0, 0);
        // The code is stored in lower case and expected as VITE-A in the file.
        t.riga(10, d10, 1, "A", "vite-a", "Vite acciaio", 12.5, 7.25, "22", "PZ", 401, 23);
        // With quantity 0 there is no price to work out, so the file must leave both fields blank
        // and still carry the amount.
        t.riga(10, d10, 1, "A", "BULL", "Bullone", 0, 3, "E", "N", 401, 23);
        t.riga(10, d10, 1, "D", ".3", "DDT N. 124 DEL 06.03.2025", 0, 0);
        t.riga(10, d10, 1, "A", "DADO", "Dado", 3, 10, "4", "PZ", 401, 23);
        // This invoice is in the list but of kind F: its DADO line for 1 must not reach the file.
        t.riga(11, d10, 2, "A", "DADO", "Dado", 1, 1, "4", "PZ", 401, 23);
        if (ritocco)
            ritocco(t);
        apri();
        f->AE_MMCC->setText(QStringLiteral("401"));
        f->AE_SSSS->setText(QStringLiteral("23"));
        // This date ends up in the proposed file name, as 05-03-2025; the invoices are from the
        // 10th, so the two cannot be confused.
        f->ME_DATAELAB->setDate(QDate(2025, 3, 5));
        conferma();
    }
    // Runs the export with the layout button given; the file chosen.
    QString esporta(int pulsante)
    {
        const QString file = QDir(uscita.path()).filePath(QStringLiteral("temra.txt"));
        // The answers are queued before the click because the export asks for them while the click
        // is being handled. Button 1 is the new layout and 2 the previous one. The path is
        // returned even when the export refuses, so the caller can check that no such file exists.
        servizi.prompts.answers = {pulsante};
        servizi.files.answers = {file};
        f->TB_TEMRA->click();
        pump();
        return file;
    }
};

// The records as the layout lays them out, field by field.
QByteArray temra(bool nuova, bool resi = false)
{
    // The two layouts differ only in three header fields: the supplier code moves within its 15
    // characters, the kind is F or 0, and the currency is aligned left or right in 9. The goods
    // records are the same in both.
    const QString fornitore = nuova ? QStringLiteral("   ABC         ") : QStringLiteral("            ABC");
    const QString tipo = nuova ? QStringLiteral("F") : QStringLiteral("0");
    const QString valuta = nuova ? QStringLiteral("EUR      ") : QStringLiteral("      EUR");
    auto testata = [&](const char *contatore, const char *ddt, const char *data) {
        // The invoice number and its date run together: "10" right-aligned in 6 characters, then
        // 250310 for 10 March 2025. The DDT follows in the same form, then the customer as two
        // groups of four digits, 0401 and 0023.
        return QStringLiteral("01") + QString::fromLatin1(contatore) + QStringLiteral("    10250310") +
               QString::fromLatin1(ddt) + QString::fromLatin1(data) + fornitore + QString(8, u' ') +
               QStringLiteral("04010023") + QString(15, u' ') + QStringLiteral("         COOP77") + u' ' + tipo +
               valuta + QString(25, u' ');
    };
    auto riga = [](const char *contatore, const char *art, const char *desc, const char *um, const char *qta,
                   const char *prezzo, const char *importo, const char *iva) {
        // Quantity takes 7 characters with two decimals, price and amount 9 with three, all
        // without a separator. The counter repeats that of the DDT header above, which ties the
        // line to its DDT.
        return QStringLiteral("02") + QString::fromLatin1(contatore) + QString::fromLatin1(art).rightJustified(15) +
               QString::fromLatin1(desc).rightJustified(30) + QString::fromLatin1(um) + QString::fromLatin1(qta) +
               QString::fromLatin1(prezzo) + QString::fromLatin1(importo) + QString(4, u' ') +
               QString::fromLatin1(iva) + QStringLiteral(" 1") + QString(40, u' ');
    };
    // 12,5 -> 1250; 7,25 / 12,5 = 0,580 -> 0580; 7,25 -> 7250. 10 / 3 =
    // 3,333 -> 3333; quantity 0: quantity and price blank.
    const QStringList r{testata("    1", "   123", "250305"),
                        riga("    1", "VITE-A", "Vite acciaio", "PZ", "   1250", "     0580", "     7250", " 22"),
                        riga("    1", "BULL", "Bullone", "N ", "       ", "         ", "     3000", "1  "),
                        testata("    2", "   124", "250306"),
                        riga("    2", "DADO", "Dado", "PZ", "    300", "     3333", "    10000", "  4")};
    // The extra line goes at the end because the hook adds it after DADO, so it falls under the
    // second DDT and takes counter 2.
    QStringList tutte = r;
    // A code of negative rate is no rate: 2 and two blanks.
    if (resi)
        tutte << riga("    2", "ABBUONO", "Abbuono", "PZ", "    100", "     1000", "     1000", "2  ");
    QByteArray b;
    for (const QString &x : tutte) {
        // Checks the records built by hand, not the file: a slip in the padding above is reported
        // here instead of as a difference in the export. Every record is 128 characters plus CR
        // and LF, the last one included.
        EXPECT_EQ(x.size(), 128) << x.toStdString();
        b += x.toLatin1() + "\r\n";
    }
    return b;
}

} // namespace

TEST(FileTemra, DueVersioniByteAByte)
{
    for (const bool nuova : {true, false}) {
        Ambiente_temra a;
        ASSERT_TRUE(a.f->Risultato()) << a.ultimo().toStdString();
        ASSERT_TRUE(a.f->TB_TEMRA->isVisible());
        // From the second invoice the list comes back to its first row.
        ui::DataGrid *g = a.f->Lista()->griglia;
        // Both invoices of the customer are listed, the one of kind F too. The second row is
        // needed to see the selection move back.
        ASSERT_GE(g->gridModel()->rowCount(), 2);
        g->setCurrentIndex(g->gridModel()->index(1, 0));
        // The same data is exported once per layout, each time in a fresh environment, so neither
        // file can come from the other run.
        const QString file = a.esporta(nuova ? 1 : 2);
        EXPECT_EQ(g->currentIndex().row(), 0);
        EXPECT_EQ(a.servizi.prompts.calls.at(0).captions,
                  (QStringList{QStringLiteral("Nuova Versione"), QStringLiteral("Versione Precedente")}));
        // The proposal joins the customer's two codes, each padded to four digits, 0401 and 0023,
        // and the elaboration date. The file is then written where the scripted dialog answered,
        // not under the proposed name.
        EXPECT_EQ(a.servizi.files.proposals, QStringList{QStringLiteral("FILTEMRA_04010023_05-03-2025")});
        EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! File generato."));
        EXPECT_EQ(leggi(file), temra(nuova));
        // The run leaves both status panels empty (the list's year among them).
        EXPECT_EQ(a.f->SB_INFO->panelText(0), QString());
        EXPECT_EQ(a.f->SB_INFO->panelText(1), QString());
    }
}

TEST(FileTemra, AliquotaNegativaSenzaAliquota)
{
    // Invoice 10 gets a line of quantity 1 and amount 1, hence price 1,000. Its rate of -1 must
    // neither be printed as a number nor be taken for the exempt one: the code is 2, where exempt
    // gives 1.
    Ambiente_temra a([](Tabelle_anno &t) {
        aggiungi(t.tab_iva, {{"CODICE", QStringLiteral("NEG")}, {"ALIQUOTA", -1}});
        t.riga(10, QDate(2025, 3, 10), 1, "A", "ABBUONO", "Abbuono", 1, 1, "NEG", "PZ", 401, 23);
    });
    ASSERT_TRUE(a.f->Risultato()) << a.ultimo().toStdString();
    const QString file = a.esporta(1);
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! File generato."));
    EXPECT_EQ(leggi(file), temra(true, true));
}

TEST(FileTemra, RifiutiSenzaFile)
{
    struct Caso
    {
        const char *nome;
        std::function<void(Tabelle_anno &)> ritocco;
        QString messaggio;
    };
    // Start of the messages about invoice 10; the case without any DDT has invoice 12 and spells
    // out its own.
    const QString fattura = QStringLiteral("ATTENZIONE !\n\nFattura n. 10 del 10.03.2025\n\n");
    const std::vector<Caso> casi{
        {"quantità oltre 99999,99",
         [](Tabelle_anno &t) {
             // With two decimals and no separator 99999,99 fills the 7 characters as 9999999;
             // 100000,00 would need eight.
             t.riga(10, QDate(2025, 3, 10), 1, "A", "TANTO", "Troppi", 100000, 5, "22", "PZ", 401, 23);
         },
         fattura + QStringLiteral("Riga n. 6 - Articolo : TANTO - Troppi\n\nQuantità 100000,000 non rappresentabile "
                                  "nel file FILTEMRA.\n\nImpossibile generare il file.")},
        // A return (negative quantity and amount) or a negative amount alone
        // (so a negative price): the first negative figure is named.
        {"reso",
         [](Tabelle_anno &t) {
             // Quantity, price and amount are examined in this order. Here the amount is negative
             // too, but the message names the quantity, -2.
             t.riga(10, QDate(2025, 3, 10), 1, "A", "RESO", "Reso", -2, -7.25, "22", "PZ", 401, 23);
         },
         fattura + QStringLiteral("Riga n. 6 - Articolo : RESO - Reso\n\nQuantità -2,000 non rappresentabile "
                                  "nel file FILTEMRA.\n\nImpossibile generare il file.")},
        {"importo negativo",
         [](Tabelle_anno &t) {
             // The quantity passes, and -7,25 / 2 = -3,625 makes the price the first figure
             // refused, ahead of the amount.
             t.riga(10, QDate(2025, 3, 10), 1, "A", "SCONTO", "Sconto", 2, -7.25, "22", "PZ", 401, 23);
         },
         fattura + QStringLiteral("Riga n. 6 - Articolo : SCONTO - Sconto\n\nPrezzo -3,625 non rappresentabile "
                                  "nel file FILTEMRA.\n\nImpossibile generare il file.")},
        {"importo negativo oltre il campo",
         [](Tabelle_anno &t) {
             // Quantity 0 leaves quantity and price blank, so nothing stops the check before the
             // amount.
             t.riga(10, QDate(2025, 3, 10), 1, "A", "RESO", "Reso", 0, -100000, "22", "PZ", 401, 23);
         },
         fattura + QStringLiteral("Riga n. 6 - Articolo : RESO - Reso\n\nImporto -100000,000 non rappresentabile "
                                  "nel file FILTEMRA.\n\nImpossibile generare il file.")},
        {"DDT non fatturato",
         [](Tabelle_anno &t) {
             // Record 2 is DDT 124. Its state alone changes, from F to E; it still refers to
             // invoice 10, so the state is what causes the refusal.
             modifica(t.bolle, 2, {{"STATO", QStringLiteral("E")}});
         },
         fattura + QStringLiteral("DDT n. 124 del 06.03.2025\n\nIl documento di trasporto non risulta fatturato.\n\n"
                                  "Impossibile generare il file.")},
        {"riga prima di un DDT",
         [](Tabelle_anno &t) {
             // Invoice 12 has a goods line and no descriptive line before it, so the line belongs
             // to no DDT. The rows of invoice 10 stay valid, which shows that one faulty invoice
             // is enough to stop the whole file.
             t.fattura(12, QDate(2025, 3, 11), 1, "R", 401, 23);
             t.riga(12, QDate(2025, 3, 11), 1, "A", "DADO", "Dado", 1, 1, "4", "PZ", 401, 23);
         },
         QStringLiteral("ATTENZIONE !\n\nFattura n. 12 del 11.03.2025\n\nIncongruenza nel dettaglio del documento."
                        "\n\nMancano i riferimenti al documento di trasporto.\n\nImpossibile generare il file.")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // A fresh environment per case, because the rows added by one case would make the next one
        // fail for the wrong reason.
        Ambiente_temra a(c.ritocco);
        ASSERT_TRUE(a.f->Risultato()) << a.ultimo().toStdString();
        const QString file = a.esporta(1);
        EXPECT_EQ(a.ultimo(), c.messaggio);
        // The save dialog was never opened: the figures and the DDTs are checked before the user
        // is asked for a name.
        EXPECT_TRUE(a.servizi.files.proposals.isEmpty());
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST(FileTemra, EscChiedeESiFermaSenzaFile)
{
    // No goes on to the same file; Yes stops with no file and no dialog.
    for (const int risposta : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(risposta);
        Ambiente_temra a;
        ASSERT_TRUE(a.f->Risultato()) << a.ultimo().toStdString();
        const QString file = QDir(a.uscita.path()).filePath(QStringLiteral("temra.txt"));
        // The first answer picks the new layout, the second replies to the question raised by Esc.
        // After Yes the path queued for the dialog must stay unused.
        a.servizi.prompts.answers = {1, risposta};
        a.servizi.files.answers = {file};
        // Posted and not sent: the key waits in the queue until the export itself processes
        // events, so it arrives in the middle of the run. Delivered at once, it would be handled
        // before the export began. Qt owns a posted event and deletes it.
        QApplication::postEvent(a.f->Lista()->griglia, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        a.f->TB_TEMRA->click();
        pump();
        // Fatal, since the next lines read the second call; the first one is the choice of layout.
        ASSERT_GE(a.servizi.prompts.calls.size(), 2u);
        EXPECT_EQ(a.servizi.prompts.calls.at(1).text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(a.servizi.prompts.calls.at(1).caption, QStringLiteral(" Export Dati FILTEMRA "));
        if (risposta == ui::IDNO) {
            EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! File generato."));
            // After No the file is complete, byte for byte the same as that of an undisturbed run.
            EXPECT_EQ(leggi(file), temra(true));
        } else {
            // Exactly two calls: after Yes not even a closing message appears.
            EXPECT_EQ(a.servizi.prompts.calls.size(), 2u) << a.ultimo().toStdString();
            EXPECT_TRUE(a.servizi.files.proposals.isEmpty());
            EXPECT_FALSE(QFile::exists(file));
        }
    }
}

namespace {

// GORLAT, March 2025: GIN1 (category GIN, marked, 0,7 l), RUM1 (marked,
// category outside the list), VOD9 (category VOD, not marked, 0,5 l).
struct Ambiente_gorlat : Lista_numero_prova<TFM_SSFATXNUM>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    QTemporaryDir uscita;

    // The litres of VOD9 are a parameter because 0 is what triggers the refusal test; all the
    // other data is the same for every GORLAT test.
    explicit Ambiente_gorlat(double litri_vod = 0.5)
    {
        // The export works out of this folder: it makes a subfolder named by year and month,
        // 202503, and puts its files there.
        scrivi(area.home / "CONTROLLI" / "GORLAT.ini", "[AREA]\r\nAREA=" + uscita.path().toUtf8() + "\r\n");
        // The name holds "&" and dots on purpose, since the file names are made from it.
        Sessione_corrente().Ragione_sociale_ditta = QStringLiteral("Bar & Co. s.r.l.");
        Tabelle_anno t;
        // Numbered in this order: 1 invoice, 2 credit note, 3 riepilogative invoice, 4 DDT, 5
        // load. The invoices and the stock movements below use these numbers.
        t.causale("FATTURA", "F", "-");
        t.causale("NOTA CREDITO RESO", "N", "+");
        t.causale("FATTURA RIEPILOGATIVA", "R", "");
        t.causale("DDT", "B", "-");
        t.causale("CARICO", "C", "+");
        // Taking part depends on the SWIFT field, GORLAT for customer 40/1 and missing for 40/2.
        // The invoices of 40/2 therefore stay out of the sales file, but those before the month
        // still count for the stock.
        aggiungi(t.clienti, {{"MMCC", 40},
                             {"SSSS", 1},
                             {"SWIFT", QStringLiteral("GORLAT")},
                             {"LOCALITA", QStringLiteral("Torino")},
                             {"CAP", QStringLiteral("10100")}});
        aggiungi(t.clienti, {{"MMCC", 40}, {"SSSS", 2}, {"LOCALITA", QStringLiteral("Asti")}});
        // The mark GOR is in STATUSC here and in STATUSD for RUM1, and either is enough. STATUSB
        // is the category, IMPPUNTO the litres per piece. The supplier 60/2 becomes 00600002 in
        // the sales file, the unit bt becomes BT.
        aggiungi(t.articoli, {{"CODICE", QStringLiteral("GIN1")},
                              {"TIPO_PROD", QStringLiteral("L")},
                              {"STATUSB", QStringLiteral("GIN")},
                              {"STATUSC", QStringLiteral("GOR")},
                              {"IMPPUNTO", 0.7},
                              {"UNITA_MISU", QStringLiteral("bt")},
                              {"MMCC_FORAB", 60},
                              {"SSSS_FORAB", 2},
                              {"GIACENZA_I", 100}});
        // No unit, no supplier and no opening stock: the files show UV, 00000000 and an empty
        // quantity. Category XYZ keeps it out of the consumption by category.
        aggiungi(t.articoli, {{"CODICE", QStringLiteral("RUM1")},
                              {"TIPO_PROD", QStringLiteral("L")},
                              {"STATUSB", QStringLiteral("XYZ")},
                              {"STATUSD", QStringLiteral("GOR")},
                              {"IMPPUNTO", 1}});
        // Without the mark it appears in neither the sales nor the stock file, yet its category is
        // one of those counted, so its litres do enter the consumption file and must be known.
        aggiungi(t.articoli, {{"CODICE", QStringLiteral("VOD9")},
                              {"TIPO_PROD", QStringLiteral("L")},
                              {"STATUSB", QStringLiteral("VOD")},
                              {"IMPPUNTO", litri_vod}});
        // Only GIN has a description; VOD has none, and the consumption file writes *** for it.
        aggiungi(t.tipostma, {{"CODICE", QStringLiteral("GIN")}, {"DESC", QStringLiteral("Gin distillato")}});
        // Two days in March for the month exported, and two in February that can matter only to
        // the stock at the month's start.
        const QDate d3(2025, 3, 3), d4(2025, 3, 4), f10(2025, 2, 10), f12(2025, 2, 12);
        t.fattura(5, d3, 1, "F", 40, 1, "B");
        // The note takes position 1 of the invoice, so GIN1 is at 2, VOD9 at 3 and RUM1 at 4.
        // Positions are those of the invoice lines, not a count of the rows written.
        t.riga(5, d3, 1, "D", ".1", "nota", 0, 0);
        t.riga(5, d3, 1, "A", "GIN1", "Gin London", 6, 90);
        t.riga(5, d3, 1, "A", "VOD9", "Vodka", 2, 20);
        t.riga(5, d3, 1, "A", "RUM1", "Rum scuro", 1, 15);
        // A credit note that brings goods back: quantity and amount are stored positive and must
        // come out negative in the sales file.
        t.fattura(6, d3, 2, "N", 40, 1);
        t.riga(6, d3, 2, "A", "GIN1", "Gin London", 1, 15);
        t.fattura(7, d4, 1, "F", 40, 2); // not taking part
        t.riga(7, d4, 1, "A", "GIN1", "Gin London", 10, 150);
        t.fattura(2, f10, 1, "F", 40, 2);
        t.riga(2, f10, 1, "A", "GIN1", "Gin London", 4, 60);
        t.fattura(3, f12, 3, "R", 40, 2);
        // Kind R has no stock sign. If these 50 pieces were taken off, the stock would be 63 and
        // not 113.
        t.riga(3, f12, 3, "A", "GIN1", "Gin London", 50, 750);
        aggiungi(t.movdet, {{"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QStringLiteral("GIN1")},
                            {"DATA_REG", QDate(2025, 1, 15)},
                            {"CAUSALE", 5},
                            {"QTA", 20}});
        // The code is in lower case here and must still be counted under GIN1; the DDT causal
        // takes off 3 pieces.
        aggiungi(t.bolmov, {{"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QStringLiteral("gin1")},
                            {"DATA", QDate(2025, 2, 20)},
                            {"CODCAUSA", 4},
                            {"QTA", 3}});
        apri();
    }
    // Index 0 of the month box is no month, so the index equals the month number and 3 is March.
    // The Yes answers the request to confirm; any further message must be read by the caller from
    // servizi.
    void esegui()
    {
        f->CB_MESE->setCurrentIndex(3);
        servizi.prompts.answers = {ui::IDYES};
        f->TB_GORLAT->click();
        pump();
    }
};

// The expected file: Latin-1, with CR and LF after every row, the last one included.
QByteArray righe(const QStringList &r)
{
    QByteArray b;
    for (const QString &x : r)
        b += x.toLatin1() + "\r\n";
    return b;
}

} // namespace

TEST(FileGorlat, MeseConResoByteAByte)
{
    Ambiente_gorlat a;
    ASSERT_TRUE(a.f->TB_GORLAT->isVisible());
    a.esegui();
    // The first question names month and year, so the user sees what will be generated before
    // anything is written.
    EXPECT_EQ(a.servizi.prompts.calls.at(0).text,
              QStringLiteral("ATTENZIONE !\n\nGenerazione File GORLAT.\n\nMese : marzo\nAnno : 2025\n\nConfermi ?"));
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nOperazione completata."));
    const QString cartella = QDir(a.uscita.path()).filePath(QStringLiteral("202503"));
    // The folder is opened through the scripted desktop service, which only records the request.
    EXPECT_EQ(a.servizi.desktop.opened, QStringList{QStringLiteral("folder:") + cartella});
    // "Bar & Co. s.r.l." upper case without "&" and ".".
    const QString base = QDir(cartella).filePath(QStringLiteral("BAR  CO SRL"));
    // End of every sales row: town and postal code of customer 40/1, then fields that are the same
    // in all rows. The stock rows further down are dated 28022025, the day before the month
    // exported.
    const QString coda = QStringLiteral("|#||#|Torino|#|10100|#||#||#||#||#||#||#|HR|#||#|HORECA|#|");
    // Invoice 5/B: GIN1 at position 2, RUM1 at 4 (VOD9 not marked); the
    // return 6: GIN1 negative.
    EXPECT_EQ(leggi(base + QStringLiteral(".GORLAT.202503.TXT")),
              righe({QStringLiteral("5/B|#|2|#|GIN1|#|Gin London|#|00600002|#||#||#|6|#|BT|#||#||#|90|#|03032025|#|"
                                    "2025|#|00400001|#||#||#|") +
                         coda,
                     QStringLiteral("5/B|#|4|#|RUM1|#|Rum scuro|#|00000000|#||#||#|1|#|UV|#||#||#|15|#|03032025|#|"
                                    "2025|#|00400001|#||#||#|") +
                         coda,
                     QStringLiteral("6|#|1|#|GIN1|#|Gin London|#|00600002|#||#||#|-1|#|BT|#||#||#|-15|#|03032025|#|"
                                    "2025|#|00400001|#||#||#|") +
                         coda}));
    // 3 March: GIN 6 × 0,7 - 1 × 0,7 = 3,5; VOD 2 × 0,5 = 1 (no description).
    EXPECT_EQ(leggi(base + QStringLiteral(".CONSUMOPERCATEGORIA.GORLAT.202503.TXT")),
              righe({QStringLiteral("GIN|#|03032025|#|3,5|#|LT|#|GIN DISTILLATO|#|"),
                     QStringLiteral("VOD|#|03032025|#|1|#|LT|#|***|#|")}));
    // GIN1: opening 100 + load 20 - February's invoice 4 - DDT 3 (the
    // riepilogative invoice moves no stock) = 113; RUM1 0.
    EXPECT_EQ(leggi(base + QStringLiteral(".STOCKSWHOLESALER.GORLAT.202503.TXT")),
              righe({QStringLiteral("SEDE|#|GIN1|#|113|#|BT|#||#||#|28022025|#||#|"),
                     QStringLiteral("SEDE|#|RUM1|#||#|UV|#||#||#|28022025|#||#|")}));
    // The selection page set up again.
    EXPECT_EQ(a.f->CB_MESE->currentIndex(), 0);
}

TEST(FileGorlat, RifiutiSenzaFile)
{
    // 0 litres for VOD9, which is sold on 3 March: its consumption cannot be worked out.
    Ambiente_gorlat a(0);
    // No month chosen: the refusal comes at once, with no request to confirm, so no answer is
    // queued for this click.
    a.f->CB_MESE->setCurrentIndex(0);
    a.f->TB_GORLAT->click();
    pump();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare il mese da analizzare."));
    // Now March is chosen and confirmed, and the run stops on the product. RUM1 raises no
    // complaint, having 1 litre.
    a.esegui();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nProdotto VOD9 con la conversione in litri nel campo "
                                         "IMPORTO PER PUNTO non specificata.\n\nRisolvere il problema e rilanciare la "
                                         "generazione dei file per Gorlat"));
    // Not even the month's folder is left behind, although the refusal comes after the user has
    // confirmed.
    EXPECT_FALSE(QDir(QDir(a.uscita.path()).filePath(QStringLiteral("202503"))).exists());
}

TEST(FileGorlat, EscChiedeESiFermaSenzaFile)
{
    for (const int risposta : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(risposta);
        Ambiente_gorlat a;
        a.f->CB_MESE->setCurrentIndex(3);
        // The first Yes confirms the generation; the second answer goes to the question raised by
        // Esc.
        a.servizi.prompts.answers = {ui::IDYES, risposta};
        // Left in the queue so that it is handled while the files are being prepared, not before
        // the click.
        QApplication::postEvent(a.f->ME_DATAELAB, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        a.f->TB_GORLAT->click();
        pump();
        ASSERT_GE(a.servizi.prompts.calls.size(), 2u);
        EXPECT_EQ(a.servizi.prompts.calls.at(1).text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(a.servizi.prompts.calls.at(1).caption, QStringLiteral(" File Gorlat "));
        const QDir cartella(QDir(a.uscita.path()).filePath(QStringLiteral("202503")));
        if (risposta == ui::IDNO) {
            EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nOperazione completata."));
            // Going on gives all three files: sales, consumption by category and stock.
            EXPECT_EQ(cartella.entryList(QDir::Files).size(), 3);
        } else {
            // No file, no message, the selection page set up again.
            EXPECT_EQ(a.servizi.prompts.calls.size(), 2u) << a.ultimo().toStdString();
            EXPECT_FALSE(cartella.exists());
            EXPECT_EQ(a.f->CB_MESE->currentIndex(), 0);
        }
    }
}

// 5 March: a riepilogative invoice (kind R, no stock sign) of a customer
// taking part enters the sell-out; a return of the same litres on that day
// leaves the day's category at 0, written as an empty field.
TEST(FileGorlat, FatturaRiepilogativaEGiornoAZero)
{
    Ambiente_gorlat a;
    {
        // The tables are opened again on the same area to add the documents of the 5th, in a block
        // of their own so that they are closed before the export runs. The causals already exist:
        // 3 is the riepilogative invoice and 2 the return.
        Tabelle_anno t;
        const QDate d5(2025, 3, 5);
        t.fattura(8, d5, 3, "R", 40, 1);
        t.riga(8, d5, 3, "A", "GIN1", "Gin London", 2, 30);
        t.fattura(9, d5, 2, "N", 40, 1);
        t.riga(9, d5, 2, "A", "GIN1", "Gin London", 2, 30);
    }
    // The form was opened before these rows were added, so the export must read the tables when it
    // runs and not rely on what it saw at opening.
    a.esegui();
    ASSERT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nOperazione completata."));
    const QString base =
        QDir(QDir(a.uscita.path()).filePath(QStringLiteral("202503"))).filePath(QStringLiteral("BAR  CO SRL"));
    // Here the shared end starts right after the date and so includes the year and the customer
    // code, which the two rows have in common.
    const QString coda = QStringLiteral("|#|2025|#|00400001|#||#||#|"
                                        "|#||#|Torino|#|10100|#||#||#||#||#||#||#|HR|#||#|HORECA|#|");
    // By date and causal: the return (causal 2) before the invoice (3).
    const QByteArray vendite = leggi(base + QStringLiteral(".GORLAT.202503.TXT"));
    // Only the end of the file is compared: the rows of the 3rd come before and are checked byte
    // by byte in the test of the plain month. The return is numbered 9 and the invoice 8, so an
    // order by number would fail here.
    EXPECT_TRUE(vendite.endsWith(
        righe({QStringLiteral("9|#|1|#|GIN1|#|Gin London|#|00600002|#||#||#|-2|#|BT|#||#||#|-30|#|05032025") + coda,
               QStringLiteral("8|#|1|#|GIN1|#|Gin London|#|00600002|#||#||#|2|#|BT|#||#||#|30|#|05032025") + coda})))
        << vendite.toStdString();
    // -2 × 0,7 + 2 × 0,7 = 0 litres on the 5th.
    EXPECT_EQ(leggi(base + QStringLiteral(".CONSUMOPERCATEGORIA.GORLAT.202503.TXT")),
              righe({QStringLiteral("GIN|#|03032025|#|3,5|#|LT|#|GIN DISTILLATO|#|"),
                     QStringLiteral("VOD|#|03032025|#|1|#|LT|#|***|#|"),
                     QStringLiteral("GIN|#|05032025|#||#|LT|#|GIN DISTILLATO|#|")}));
    // Lines of the month move the stock, never lower it.
    EXPECT_EQ(leggi(base + QStringLiteral(".STOCKSWHOLESALER.GORLAT.202503.TXT")),
              righe({QStringLiteral("SEDE|#|GIN1|#|113|#|BT|#||#||#|28022025|#||#|"),
                     QStringLiteral("SEDE|#|RUM1|#||#|UV|#||#||#|28022025|#||#|")}));
}

// The month chosen by keys sets the dates; a date typed afterwards stays
// when "Confermi ?" is answered No: the page is left as it was.
TEST(FileGorlat, NoLasciaLaPaginaComEra)
{
    Ambiente_gorlat a;
    // The form is shown active because the keys below go through the focused widget, as they would
    // for a user; setting the index in code might not run what sets the dates.
    showActive(a.f.get());
    focusOn(a.f->CB_MESE);
    // From index 0, no month, three steps down reach March.
    for (int i = 0; i < 3; ++i)
        press(a.f->CB_MESE, Qt::Key_Down);
    ASSERT_EQ(a.f->CB_MESE->currentIndex(), 3);
    EXPECT_EQ(a.f->ME_DATAINI->text(), QStringLiteral("01.03.2025"));
    EXPECT_EQ(a.f->ME_DATAFIN->text(), QStringLiteral("31.03.2025"));
    // Home puts the cursor at the start of the date, so the eight digits typed replace the whole
    // of it and the separators stay in place.
    focusOn(a.f->ME_DATAINI);
    press(a.f->ME_DATAINI, Qt::Key_Home);
    type(a.f->ME_DATAINI, QStringLiteral("10032025"));
    ASSERT_EQ(a.f->ME_DATAINI->text(), QStringLiteral("10.03.2025"));
    a.servizi.prompts.answers = {ui::IDNO};
    a.f->TB_GORLAT->click();
    pump();
    // One call only: after No there is neither a message of completion nor one of refusal.
    ASSERT_EQ(a.servizi.prompts.calls.size(), 1u) << a.ultimo().toStdString();
    // Still the date typed: setting the month again would have brought back 01.03.2025.
    EXPECT_EQ(a.f->ME_DATAINI->text(), QStringLiteral("10.03.2025"));
    EXPECT_EQ(a.f->ME_DATAFIN->text(), QStringLiteral("31.03.2025"));
    // The month stays chosen, whereas a completed or abandoned run takes the box back to 0.
    EXPECT_EQ(a.f->CB_MESE->currentIndex(), 3);
    EXPECT_FALSE(QDir(QDir(a.uscita.path()).filePath(QStringLiteral("202503"))).exists());
}

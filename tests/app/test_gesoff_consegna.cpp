// A job sheet handed from " Gestione Schede Officina" to the fiscal receipt
// through the main menu: F12 saves the sheet, the receipt form opens under
// the workshop receipt causal with the sheet's header and lines, F10 saves
// the receipt; the sheet is closed ("F" with the receipt's number and date)
// and its parts' workshop commitment released once. Read back from
// OFFICINA, RICEVUTE, RICMOV and ARTICOLI.
#include "app_fixture.h"

#include "app/u_menu.h"
#include "contracts/u_gescon.h"
#include "documents/banco/u_gesric.h"
#include "documents/comune/griglia_righe.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste_documenti.h"
#include "lib/vendite/ricevuta_fiscale.h"
#include "lists/lista_documenti.h"
#include "lists/u_listadocricevute.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"
#include "workshop/u_gesoff.h"

#include "../lib/tabelle_prova.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

namespace {

// The sheet's header, its lines and its time row all carry this date. The tests set ME_DATA to it
// before typing the number, and the receipt's title line prints it as 01.03.2025.
const QDate Data_scheda(2025, 3, 1);

// The job-sheet causal and the workshop receipt causal (counter 2, B); the
// customer CAFFÈ ROSSI 1/7; A1 committed 3 by sheet 7 (A1 x 3 at 12,00 and
// one hour of MANOD at 40,00, mechanic ROSSI MARCO, frame ZDM1234 plate
// AB123CD, initials "MR").
struct Dati_consegna
{
    // These are the test's own handles, apart from those the forms open. What a form writes is
    // seen here after a Refresh, which valore() does.
    Tabella tab_mag, tab_iva, tab_auv, tab_tpa, piacon, causali, condpag, clienti, articoli, artvar, meccani, officina,
        offmov, offtempo, ricevute, ricmov;
    // These hold record numbers, not document numbers: sette is the OFFICINA record of sheet
    // number 7. The two causal records double as causal codes: scheda is stored in CODCAUSA, and
    // ricevuta is what the tests type into AE_CODCAUSA.
    uint32_t scheda = 0, ricevuta = 0, a1 = 0, sette = 0;

    // Opens the tables, then fills them in an order that matters where a row needs an earlier one:
    // the causals come before the sheet because their record numbers go into its CODCAUSA.
    Dati_consegna()
    {
        for (auto [t, nome] : std::initializer_list<std::pair<Tabella *, const char *>>{{&tab_mag, "TAB_MAG"},
                                                                                        {&tab_iva, "TAB_IVA"},
                                                                                        {&tab_auv, "TAB_AUV"},
                                                                                        {&tab_tpa, "TAB_TPA"},
                                                                                        {&piacon, "PIACON"},
                                                                                        {&causali, "CAUSAMAG"},
                                                                                        {&condpag, "CONDPAG"},
                                                                                        {&clienti, "CLIENTI"},
                                                                                        {&articoli, "ARTICOLI"},
                                                                                        {&artvar, "ARTVAR"},
                                                                                        {&meccani, "MECCANI"},
                                                                                        {&officina, "OFFICINA"},
                                                                                        {&offmov, "OFFMOV"},
                                                                                        {&offtempo, "OFFTEMPO"},
                                                                                        {&ricevute, "RICEVUTE"},
                                                                                        {&ricmov, "RICMOV"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(tab_mag,
                 {{"LAVORAZION", 20}, {"MANODOPERA", QStringLiteral("MANOD|")}, {"MMCC_VEND", 70}, {"SSSS_VEND", 1}});
        // One rate for both priced lines, so the receipt's VAT is easy to follow: 76,00 x 22 % =
        // 16,72.
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        // The receipt takes today's date: its year's counters.
        aggiungi(tab_auv, {{"ANNO", QDate::currentDate().year()}, {"AU_NUM2", 4}});
        // MMCC 20 and SSSS 1 are the key of the PIACON row added next. The tests type this code in
        // lower case, "co".
        aggiungi(tab_tpa, {{"CODICE", QStringLiteral("CO")},
                           {"DESC", QStringLiteral("CONTANTI")},
                           {"TIPO", QStringLiteral("+")},
                           {"GESTOK", QStringLiteral("I")},
                           {"MMCC", 20},
                           {"SSSS", 1}});
        aggiungi(piacon, {{"PC_MMCC", 20}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("CASSA")}});
        scheda = aggiungi(causali, {{"DESC", QStringLiteral("SCHEDA OFFICINA")}, {"TIPO", QStringLiteral("T")}});
        // CONTA_DC 2 goes with AU_NUM2 above: that counter stands at 4, so the first receipt saved
        // gets number 5. GIACENZA "-" makes the receipt take its quantities out of stock.
        ricevuta = aggiungi(causali, {{"DESC", QStringLiteral("RICEVUTA OFFICINA")},
                                      {"TIPO", QStringLiteral("I")},
                                      {"OFFICINA", QStringLiteral("S")},
                                      {"CLI_FOR", QStringLiteral("C")},
                                      {"GIACENZA", QStringLiteral("-")},
                                      {"CONTA_DC", 2},
                                      {"SEZIONALE", QStringLiteral("B")}});
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}, {"TIPO1", 1}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("CAFFÈ ROSSI")}, {"LISTINO", 1}});
        // PREZZO_1 differs from the sheet's price on purpose of the totals: at 20 the goods would
        // come to 3 x 20 + 40 = 100, so a total of 76,00 shows that the sheet's own 12,00 was
        // carried over. IMPE_PROD 3 is the quantity of the sheet's A1 line.
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("FILTRO OLIO")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"PREZZO_1", 20},
                                 {"GIACENZA", 10},
                                 {"IMPE_PROD", 3}});
        // Labour is found here and not in ARTICOLI, which is why its line on the sheet has TIPO
        // "V" while A1 has "A".
        aggiungi(artvar, {{"CODICE", QStringLiteral("MANOD")},
                          {"DESC", QStringLiteral("MANODOPERA")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"PREZZO", 40}});
        aggiungi(meccani, {{"NOMINATIVO", QStringLiteral("ROSSI MARCO")}});
        // MMCC 1 and SSSS 7 lead to the CLIENTI row above. STATO "A" is the open state that the
        // receipt's save must turn into "F".
        sette = aggiungi(officina, {{"NUMERO", 7},
                                    {"DATA", Data_scheda},
                                    {"CODCAUSA", double(scheda)},
                                    {"MMCC", 1},
                                    {"SSSS", 7},
                                    {"STATO", QStringLiteral("A")},
                                    {"SIGLA", QStringLiteral("MR")},
                                    {"PAGAMENTO", 1},
                                    {"LISTINO", 1},
                                    {"DATACAR", Data_scheda},
                                    {"ORACAR", QStringLiteral("08:30")},
                                    {"TELAIO", QStringLiteral("ZDM1234")},
                                    {"TARGA", QStringLiteral("AB123CD")},
                                    {"T_LAV", QStringLiteral("T")},
                                    {"MECCANICO", 1}});
        // The first element is spelled as std::tuple because it fixes the list's type, and the
        // second is converted to it. NUMERO, DATA and CODCAUSA repeat the header's values, which
        // tie the lines to it. IMPORTO comes to 3 x 12 = 36 and 1 x 40 = 40.
        for (auto [tipo, codice, desc, qta, prezzo, ore] :
             {std::tuple{"A", "A1", "FILTRO OLIO", 3.0, 12.0, 0.0}, {"V", "MANOD", "MANODOPERA", 1.0, 40.0, 1.0}})
            aggiungi(offmov, {{"NUMERO", 7},
                              {"DATA", Data_scheda},
                              {"CODCAUSA", double(scheda)},
                              {"TIPO", QString::fromLatin1(tipo)},
                              {"ARTICOLO", QString::fromLatin1(codice)},
                              {"DESC", QString::fromLatin1(desc)},
                              {"IVA", QStringLiteral("22")},
                              {"QTA", qta},
                              {"PREZZO", prezzo},
                              {"IMPORTO", qta * prezzo},
                              {"ORE", ore}});
        // The hour matches the ORE of the MANOD line and the mechanic that of the header.
        aggiungi(offtempo, {{"NUMERO", 7}, {"DATA", Data_scheda}, {"MECCANICO", 1}, {"ORE", 1}});
        // The forms lock records through their own handles, and a lock still held here would make
        // theirs fail.
        for (Tabella *t : {&tab_mag, &articoli, &officina})
            t->Unlock(0);
    }
    // Leaves the table on the record it read. The tests rely on this: they call it on NUMERO and
    // drop the result just to position the table, then read other fields of the same record.
    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        // The forms write through other handles, so the record must be read anew before its values
        // are compared.
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
};

// The tests create their locals in one order: the menu, the session's area and revision,
// Dati_consegna, then Chiusura. C++ destroys them in reverse, so the forms close first, the tables
// of Dati_consegna go next and the menu that owns the forms goes last.
class ConsegnaSchedaRicevuta : public AppFixture
{
protected:
    // Enters a value as a user would: Return is what makes the form take it, with its look-ups and
    // prompts, and pump() lets the events this queues run before the test goes on.
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        // Without this, the typed text would join what the field already holds, for instance when
        // a second sheet number follows the first.
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
        pump();
    }
    // Gives the latest prompt, or an empty string if none was shown. The list is not emptied here,
    // so the text can come from an earlier step. Many checks stream it as their failure message,
    // since a refusal is usually explained there.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Reads the text as displayed, not the stored value, so a quantity of 3 comes back as "3,000".
    QString cella(TFM_GESRIC *r, int riga, const char *colonna)
    {
        QAbstractItemModel *m = r->DBG_FAT->model();
        // The grid's column names carry its own name in front: "QTA" is looked up as "DBG_FATQTA".
        const int c = r->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(colonna));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_GE(c, 0) << colonna;
        return m->index(riga, c).data(Qt::DisplayRole).toString().trimmed();
    }
    // Before the menu that owns them goes.
    static void chiudi()
    {
        // The list's type is written out because the two pointers have different classes and are
        // used through their common base. A pointer is null when its form is not open. The
        // function is static so that Chiusura, which holds no fixture object, can call it.
        for (DocumentForm *f : std::initializer_list<DocumentForm *>{FM_GESRIC, FM_GESOFF})
            if (f) {
                // Turned off first, or close() could stop at the exit question and leave the form
                // open.
                f->Domanda_uscita_attiva = false;
                f->close();
                pump();
            }
    }
};

// The sheet's number typed into a new receipt takes its lines as well.
TEST_F(ConsegnaSchedaRicevuta, SheetNumberTypedIntoTheReceipt)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_consegna d;
    struct Chiusura
    {
        // A destructor and not a last statement, because a failed ASSERT returns from the test at
        // once and the forms must be closed then too.
        ~Chiusura() { chiudi(); }
    } chiusura;
    // A ".8" line is copied without its code looked up, even when an
    // article bears it.
    aggiungi(d.articoli, {{"CODICE", QStringLiteral(".8")}, {"DESC", QStringLiteral("OTTO")}});
    // The line has no quantity, price or VAT code, so it adds a row to the receipt but leaves the
    // total at 76,00.
    aggiungi(d.offmov, {{"NUMERO", 7},
                        {"DATA", Data_scheda},
                        {"CODCAUSA", double(d.scheda)},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral(".8")},
                        {"DESC", QStringLiteral("NOTA OTTO")}});
    // These rows were added after the constructor had released its locks, so their tables are
    // unlocked again.
    d.articoli.Unlock(0);
    d.offmov.Unlock(0);
    m->Clic_voce(QStringLiteral("gesric"));
    TFM_GESRIC *r = FM_GESRIC;
    ASSERT_NE(r, nullptr);
    showActive(r);
    // The causal goes in first: the sheet number is typed under it, and the next check needs that
    // field enabled.
    campo(r->AE_CODCAUSA, QString::number(d.ricevuta));
    ASSERT_TRUE(r->AE_N_LAVOFFIC->isEnabled());
    // A number not found opens the sheets' list.
    int liste = 0;
    // Stands in for the list window, which would otherwise wait for a user. Returning 0 means that
    // no sheet was chosen.
    r->Lista_schede = [&](bool) {
        ++liste;
        return uint32_t(0);
    };
    campo(r->AE_N_LAVOFFIC, QStringLiteral("8"));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(r->DBG_FAT->rowCount(), 0);
    // Sheet 7 exists, so this time the number loads it directly.
    campo(r->AE_N_LAVOFFIC, QStringLiteral("7"));
    EXPECT_EQ(r->Ricevuta().Record_scheda(), d.sette);
    EXPECT_EQ(r->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI"));
    // The title line, A1, MANOD and the ".8" line.
    ASSERT_EQ(r->DBG_FAT->rowCount(), 4);
    EXPECT_EQ(cella(r, 2, "ARTICOLO"), QStringLiteral("MANOD"));
    EXPECT_EQ(cella(r, 3, "ARTICOLO"), QStringLiteral(".8"));
    Tabella &b = r->Ricevuta().Buffer();
    b.GoTop();
    b.Skip(3);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".8"));
    // The article ".8" added above has a record of its own, so a look-up by code would have left
    // its number here instead of 0.
    EXPECT_EQ(b.GetLong("RECART"), 0);
    EXPECT_EQ(r->LB_D_VTOTALE->text(), QStringLiteral("76,00"));
}

TEST_F(ConsegnaSchedaRicevuta, F12SavesTheSheetAndTheReceiptClosesIt)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_consegna d;
    struct Chiusura
    {
        ~Chiusura() { chiudi(); }
    } chiusura;
    m->Clic_voce(QStringLiteral("gesoff"));
    TFM_GESOFF *f = FM_GESOFF;
    ASSERT_NE(f, nullptr);
    showActive(f);
    // The date must be in place before the number, because leaving the number field is what loads
    // the sheet and the two together identify it.
    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_NUMERO, QStringLiteral("7"));
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    ASSERT_TRUE(f->TB_RICEVUTA->isVisible());
    ASSERT_TRUE(f->TB_RICEVUTA->isEnabled());

    // No reprint of the sheet.
    servizi.prompts.answers.push_back(ui::IDNO);
    // The answer is queued before the key because the reprint question is put while F12 is being
    // handled. The key goes to a header field, the place from which the sheet can be handed over.
    press(f->ED_SIGLA, Qt::Key_F12);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    TFM_GESRIC *r = FM_GESRIC;
    ASSERT_NE(r, nullptr) << ultimo().toStdString();
    // The sheet is still open and keeps its commitment until the receipt.
    d.valore(d.officina, d.sette, "NUMERO");
    // The valore() call above serves to refresh the table and move it to the sheet; the state is
    // then read from that record.
    EXPECT_EQ(d.officina.GetTrimString("STATO"), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "IMPE_PROD"), 3);

    // The receipt under the workshop causal, with the sheet's header.
    EXPECT_EQ(int(r->AE_CODCAUSA->value()), int(d.ricevuta));
    EXPECT_EQ(r->AE_N_LAVOFFIC->text(), QStringLiteral("7"));
    EXPECT_EQ(r->ED_SIGLA->text(), QStringLiteral("MR"));
    EXPECT_EQ(r->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI"));
    // The receipt's notes are built from the sheet's TELAIO and TARGA with a space between them.
    EXPECT_EQ(r->ED_NOTE->text(), QStringLiteral("ZDM1234 AB123CD"));
    EXPECT_EQ(r->Ricevuta().Record_scheda(), d.sette);
    // A title line, then the sheet's lines: 3 x 12,00 + 40,00.
    ASSERT_EQ(r->DBG_FAT->rowCount(), 3);
    EXPECT_EQ(cella(r, 0, "ARTICOLO"), QStringLiteral(".3"));
    // The title's text is made from the sheet's number and date.
    EXPECT_EQ(cella(r, 0, "DESC"), QStringLiteral("Scheda N. 7 del 01.03.2025"));
    EXPECT_EQ(cella(r, 1, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(cella(r, 1, "QTA"), QStringLiteral("3,000"));
    EXPECT_EQ(cella(r, 2, "ARTICOLO"), QStringLiteral("MANOD"));
    EXPECT_EQ(r->LB_D_VTOTALE->text(), QStringLiteral("76,00"));

    // The payment type is on this page, so the page is shown before the field is given the focus.
    r->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(r->ED_TIPOPAGCAS, QStringLiteral("co"));
    uint32_t stampata = 0;
    // Replaces the printing, and its argument tells the test which record was saved. stampata
    // stays 0 if the save is refused, which the ASSERT after F10 catches.
    r->Stampa_ricevuta = [&](uint32_t rec) { stampata = rec; };
    press(r->ED_SIGLA, Qt::Key_F10);
    ASSERT_GT(stampata, 0u) << ultimo().toStdString();

    // 76,00 + 22 % = 92,72.
    EXPECT_EQ(d.valore(d.ricevute, stampata, "NUMERO"), 5);
    EXPECT_EQ(d.ricevute.GetLong("N_LAVOFFIC"), 7);
    EXPECT_DOUBLE_EQ(d.ricevute.GetDouble("TGEN"), 92.72);
    // The title line is stored as well, so there are three records and not two.
    EXPECT_EQ(Record_vivi(d.ricmov), 3);
    d.valore(d.officina, d.sette, "NUMERO");
    EXPECT_EQ(d.officina.GetTrimString("STATO"), QStringLiteral("F"));
    EXPECT_EQ(d.officina.GetLong("NUMDOC"), 5);
    EXPECT_EQ(d.officina.GetDate("DATADOC"), QDate::currentDate());
    // The save gives back the sheet's commitment, 3 - 3 = 0, and takes the parts from stock, 10 -
    // 3 = 7. Releasing the commitment twice would show here as -3.
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "IMPE_PROD"), 0);
    EXPECT_DOUBLE_EQ(d.articoli.GetDouble("GIACENZA"), 7);

    // A closed sheet is not handed over again.
    r->Consegna_scheda_officina(int(d.ricevuta), d.sette);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Scheda officina già fatturata con un altro documento."));
    EXPECT_EQ(r->DBG_FAT->rowCount(), 0);
    EXPECT_TRUE(r->AE_N_LAVOFFIC->text().isEmpty());
}

// On the detail page F12 hands nothing over (the hand-overs leave from a
// header page); F10 there is a plain save and opens no receipt.
TEST_F(ConsegnaSchedaRicevuta, DetailPageSavesButHandsNothingOver)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_consegna d;
    struct Chiusura
    {
        ~Chiusura() { chiudi(); }
    } chiusura;
    m->Clic_voce(QStringLiteral("gesoff"));
    TFM_GESOFF *f = FM_GESOFF;
    ASSERT_NE(f, nullptr);
    showActive(f);
    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_NUMERO, QStringLiteral("7"));
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    ASSERT_TRUE(f->TB_RICEVUTA->isVisible());
    // The page is the one thing that differs from the test before: there F12 was pressed on the
    // header and opened the receipt.
    f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(f->TS_CORPO));
    pump();
    ASSERT_TRUE(f->Nel_corpo());
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F12);
    EXPECT_TRUE(f->Caricato);
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_EQ(FM_GESRIC, nullptr);

    // No reprint of the sheet.
    servizi.prompts.answers.push_back(ui::IDNO);
    // A plain save also leaves the detail page, so the form ends up empty on its header.
    press(f->DBG_ORD, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(FM_GESRIC, nullptr);
    d.valore(d.officina, d.sette, "NUMERO");
    // Saving alone does not close a sheet; it stays "A" because no receipt was made from it.
    EXPECT_EQ(d.officina.GetTrimString("STATO"), QStringLiteral("A"));
}

// " ..." of the sheet number lists the open sheets and takes the chosen
// one with its lines; the saved receipt handed back to the menu by a list
// (Rec_documento) opens in the form, and not over a receipt being changed.
TEST_F(ConsegnaSchedaRicevuta, SheetFromItsListAndStoredReceiptHandedOverByTheMenu)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_consegna d;
    struct Chiusura
    {
        ~Chiusura() { chiudi(); }
    } chiusura;
    m->Clic_voce(QStringLiteral("gesric"));
    TFM_GESRIC *r = FM_GESRIC;
    ASSERT_NE(r, nullptr);
    showActive(r);
    campo(r->AE_CODCAUSA, QString::number(d.ricevuta));
    std::vector<bool> liste;
    uint32_t scelta = 0;
    // Both variables are captured by reference: the test changes scelta between the two clicks,
    // and liste keeps the argument of each call.
    r->Lista_schede = [&](bool tagliandi) {
        liste.push_back(tagliandi);
        return scelta;
    };
    auto *pulsante = qobject_cast<QAbstractButton *>(r->BTR_OFFICINA);
    ASSERT_NE(pulsante, nullptr);
    pulsante->click(); // nothing chosen
    pump();
    EXPECT_TRUE(r->AE_N_LAVOFFIC->text().isEmpty());
    EXPECT_EQ(r->DBG_FAT->rowCount(), 0);
    scelta = d.sette;
    pulsante->click();
    pump();
    // One entry per click, so the list was opened twice and both times with tagliandi false.
    EXPECT_EQ(liste, (std::vector<bool>{false, false}));
    EXPECT_EQ(r->AE_N_LAVOFFIC->text(), QStringLiteral("7"));
    EXPECT_EQ(r->Ricevuta().Record_scheda(), d.sette);
    ASSERT_EQ(r->DBG_FAT->rowCount(), 3);
    EXPECT_EQ(r->LB_D_VTOTALE->text(), QStringLiteral("76,00"));
    r->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    campo(r->ED_TIPOPAGCAS, QStringLiteral("co"));
    uint32_t salvata = 0;
    r->Stampa_ricevuta = [&](uint32_t rec) { salvata = rec; };
    press(r->ED_SIGLA, Qt::Key_F10);
    ASSERT_GT(salvata, 0u) << ultimo().toStdString();
    // The form must be free again here, because the hand-over that follows is refused while a
    // receipt is loaded.
    EXPECT_FALSE(r->Caricato);

    // The request is left in the menu before its entry is clicked. Opening the form consumes it,
    // which is why the field must read 0 afterwards; otherwise a later click would ask for the
    // same receipt again.
    m->Richieste.Rec_documento = int(salvata);
    m->Clic_voce(QStringLiteral("gesric"));
    pump();
    EXPECT_EQ(m->Richieste.Rec_documento, 0);
    ASSERT_TRUE(r->Caricato);
    EXPECT_EQ(r->AE_NUMERO->text(), QStringLiteral("5"));
    EXPECT_EQ(r->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI"));
    EXPECT_EQ(r->DBG_FAT->rowCount(), 3);
    // The goods' total is worked out again from the recalled lines, before VAT: 36 + 40.
    EXPECT_DOUBLE_EQ(r->Ricevuta().correnti.merce, 76);

    m->Richieste.Rec_documento = int(salvata);
    m->Clic_voce(QStringLiteral("gesric"));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Ricevute Fiscali è già\naperta in "
                                       "modifica di un'altro documento.\n\nImpossibile eseguire l'operazione "
                                       "richiesta."));
    // A refused request is cleared too, so it does not come back once the form is free.
    EXPECT_EQ(m->Richieste.Rec_documento, 0);
    EXPECT_TRUE(r->Caricato);
}

// The receipt chosen in the receipts list handed to its form: the form
// opens through the menu (one instance), loads the receipt and holds its
// record lock, as its own number button would; a second hand-over while
// it is on the form is refused, the form keeps the first.
TEST_F(ConsegnaSchedaRicevuta, ReceiptChosenInTheListOpensInItsForm)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_consegna d;
    struct Chiusura
    {
        ~Chiusura() { chiudi(); }
    } chiusura;
    // Writes a receipt straight to disk, a header and one line with the same number, date and
    // causal. TGEN is the line's 10 plus 22 %, 12.2. Inside it, d.ricevuta is still the causal's
    // record, not this function.
    const auto ricevuta = [&](int numero) {
        const uint32_t rec = aggiungi(d.ricevute, {{"NUMERO", numero},
                                                   {"DATA", QDate::currentDate()},
                                                   {"CODCAUSA", double(d.ricevuta)},
                                                   {"TIPO_CAUSA", QStringLiteral("I")},
                                                   {"CONTADOC", 2},
                                                   {"SEZIONALE", QStringLiteral("B")},
                                                   {"MMCC", 1},
                                                   {"SSSS", 7},
                                                   {"TGEN", 12.2}});
        aggiungi(d.ricmov, {{"NUMERO", numero},
                            {"DATA", QDate::currentDate()},
                            {"CODCAUSA", double(d.ricevuta)},
                            {"MMCC", 1},
                            {"SSSS", 7},
                            {"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QStringLiteral("A1")},
                            {"IVA", QStringLiteral("22")},
                            {"QTA", 1},
                            {"PREZZO", 10},
                            {"IMPORTO", 10}});
        return rec;
    };
    const uint32_t tre = ricevuta(3), quattro = ricevuta(4);
    // No form may be open yet, so that the one found later is known to come from the hand-over.
    ASSERT_EQ(FM_GESRIC, nullptr);
    Ganci_lib().liste_documenti[Lista_documenti::Ricevute] = Mostra_lista_ricevute;
    const auto scegli = [&](uint32_t record) {
        // Set up before the list is opened, because Apri_lista_ricevute does not return until its
        // window closes. The callback then moves the list to the wanted record and takes it with
        // Return.
        driveModal({[record](QWidget *w) {
            auto *l = dynamic_cast<Lista_documenti_base *>(w);
            ASSERT_NE(l, nullptr);
            l->Tabella_lista->Go(record);
            press(l->DBG_LIS, Qt::Key_Return);
        }});
        return Apri_lista_ricevute(d.ricevute, &d.clienti, &d.causali, 1);
    };
    const int scelta = scegli(tre);
    ASSERT_EQ(scelta, int(tre));
    // The list does no more than return the chosen record; this second step takes it to the form.
    ASSERT_TRUE(Apri_documento_in_modifica(Lista_documenti::Ricevute, uint32_t(scelta)));
    pump();
    TFM_GESRIC *r = FM_GESRIC;
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->Caricato) << ultimo().toStdString();
    EXPECT_EQ(m->Richieste.Rec_documento, 0);
    EXPECT_EQ(r->AE_NUMERO->text(), QStringLiteral("3"));
    EXPECT_EQ(r->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI"));
    EXPECT_EQ(r->DBG_FAT->rowCount(), 1);
    // Held: another workstation cannot lock the receipt.
    Tabella altrove;
    // A second handle on the same table plays the other workstation: its Rlock must fail while the
    // form holds the record.
    apriTabella(altrove, QStringLiteral("RICEVUTE"));
    EXPECT_FALSE(altrove.Rlock(tre));

    ASSERT_EQ(scegli(quattro), int(quattro));
    // True although the form then refuses the receipt: the result says that this kind of document
    // has a form to go to, not that the document was loaded.
    EXPECT_TRUE(Apri_documento_in_modifica(Lista_documenti::Ricevute, quattro));
    pump();
    EXPECT_EQ(FM_GESRIC, r);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Ricevute Fiscali è già\naperta in "
                                       "modifica di un'altro documento.\n\nImpossibile eseguire l'operazione "
                                       "richiesta."));
    EXPECT_EQ(r->AE_NUMERO->text(), QStringLiteral("3"));
    // No form takes a kind without one.
    EXPECT_FALSE(Apri_documento_in_modifica(Lista_documenti::Assegni, 1));
}

} // namespace

// The contract form's road-setting hand-over goes through the menu: the
// job-sheet form opens on a new sheet filled from the contract record.
TEST_F(ConsegnaSchedaRicevuta, ContractHandedToANewJobSheetByTheMenu)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_consegna d;
    struct Chiusura
    {
        // The shared chiudi() closes the receipt and job-sheet forms but not the contract form, so
        // this test closes that one itself, again before the menu goes.
        ~Chiusura()
        {
            chiudi();
            if (FM_GESCON) {
                FM_GESCON->Domanda_uscita_attiva = false;
                FM_GESCON->close();
                pump();
            }
        }
    } chiusura;
    Tabella contratt;
    apriTabella(contratt, QStringLiteral("CONTRATT"));
    // The contract carries the customer's key, 1/7, and no name, so the name expected on the sheet
    // has to be looked up in CLIENTI.
    const uint32_t contratto = aggiungi(contratt, {{"NUMERO", 3},
                                                   {"DATA", Data_scheda},
                                                   {"CODCAUSA", 2},
                                                   {"MMCC", 1},
                                                   {"SSSS", 7},
                                                   {"MEZZO", "PANDA"},
                                                   {"TELAIO", "ZFA77"}});
    m->Clic_voce(QStringLiteral("gescon"));
    ASSERT_NE(FM_GESCON, nullptr);
    // The test sets no hook of its own: opening the form through the menu must already have
    // provided it.
    ASSERT_TRUE(FM_GESCON->Apri_scheda_officina);
    FM_GESCON->Apri_scheda_officina(contratto);
    pump();
    TFM_GESOFF *f = FM_GESOFF;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_EQ(m->Richieste.Num_contratto_officina, 0);
    // The sheet is filled in but not stored: Caricato stays false, as for a new document.
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI")) << ultimo().toStdString();
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZFA77"));
    // The contract row has no kind of work, so this value comes from the hand-over itself.
    EXPECT_EQ(f->CB_T_LAV->currentText(), QStringLiteral("M - Messa su strada"));
}

// Board rows into a supplier order or quote, as a case table over the board
// code and the answers: "((" keeps the terminal's price without discounts
// and the article's description, "XX" every value of the row, another code
// asks whether to re-price (the purchase cost the document found, or the
// board's price when it found none); the supplier question keeps only the
// articles of the order's supplier, silently; order lines take the row's
// note or the article's location; quote lines the "||" description of a
// terminal row. The state of a quote chosen and stored under its lock.

#include "lib/ordini/strumenti_fornitori.h"

#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/trova_riga.h"
#include "lib/documenti/righe_documento.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>

#include <cmath>

using namespace vorn;
using namespace vorn::test;

namespace {

// Numbers queued as the user's answers; they equal the usual message box results for Yes, No and
// OK.
constexpr int Si = 6, No = 7, Ok = 1;

// One row as written to the board table. The cases fill it by position, so the texts must stay
// before the numbers and in this order.
struct Riga
{
    const char *tipo, *articolo, *desc, *um, *iva, *note;
    double qta, prezzo, sconto1, importo;
};

// One line expected in the document's buffer. The quantity is read from QTAORD for an order and
// from QTA for a quote, and the note is compared for orders only.
struct Atteso
{
    const char *articolo, *desc, *um, *iva, *note;
    double qta, prezzo, sconto1, importo;
};

// The answers are queued in the order the questions appear, and an OK on a plain message takes one
// too. The expected texts are the complete list of prompts for the case, so a question too many
// fails it as surely as a missing one.
struct Caso
{
    const char *nome;
    bool preventivo;
    const char *codice; // of the board's rows
    std::vector<int> risposte;
    std::vector<Riga> righe;
    std::vector<Atteso> attese;
    std::vector<const char *> testi;
};

// In the table only the "L01" cases expect this question, and there it precedes the supplier
// question.
const char *const Ricalcolo_ordine =
    "ATTENZIONE !\n\nSi vogliono ricalcolare in base alla tipologia\ndel movimento il Prezzo e gli Sconti ?";
// Compared character by character, line breaks included. The quote's version below differs only in
// its last noun.
const char *const Solo_fornitore_ordine = "ATTENZIONE !\n\nSi vogliono importare solo i codici relativi al "
                                          "Fornitore\nspecificato nell'intestazione Ordine ?";
const char *const Solo_fornitore_preventivo = "ATTENZIONE !\n\nSi vogliono importare solo i codici relativi al "
                                              "Fornitore\nspecificato nell'intestazione Preventivo ?";

// Articles of supplier 3/12 (A1 last cost 6.20, location SC-12; A4 without
// a cost) and of supplier 3/40 (A2); a transport charge code.
struct Ambiente_lavagna
{
    // Declared first, so it is built before any table is opened and destroyed after the last one.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, tab_iva, articoli, artvar, righe, buffer{QStringLiteral("_BUFFER")};
    // Running total of the document, changed only through importo_dettaglio; the test compares it
    // with the sum of the expected amounts.
    double totale = 0;

    explicit Ambiente_lavagna(bool preventivo)
    {
        for (auto [t, nome] :
             {std::pair{&tab_mag, "TAB_MAG"}, {&tab_iva, "TAB_IVA"}, {&articoli, "ARTICOLI"}, {&artvar, "ARTVAR"}})
            apriTabella(*t, QString::fromLatin1(nome));
        // The buffer is made from the lines table of the document under test, which is why the
        // quantity field has a different name for quotes and orders.
        apriTabella(righe, QString::fromLatin1(preventivo ? "OFFFMOV" : "ORDMOVF"));
        aggiungi(tab_mag, {{"TIPOVORN", QStringLiteral("S")}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        // PEZZIXCONF is 4 here, yet the expected quantities stay those of the rows: 3 on the board
        // is 3 on the line.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                            {"DESC", QStringLiteral("VITE 6X40")},
                            {"UNITA_MISU", QStringLiteral("PZ")},
                            {"ALIQUOTA", QStringLiteral("22")},
                            {"UBICAZIONE", QStringLiteral("SC-12")},
                            {"COSTO_ULT", 6.2},
                            {"PEZZIXCONF", 4},
                            {"MMCC_FORAB", 3},
                            {"SSSS_FORAB", 12}});
        // The other supplier's article: answering Yes to the supplier question drops it, answering
        // No keeps it. It has no unit, so a line that takes its unit from the article ends with an
        // empty one.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                            {"DESC", QStringLiteral("BULLONE M8")},
                            {"ALIQUOTA", QStringLiteral("22")},
                            {"COSTO_ULT", 3},
                            {"MMCC_FORAB", 3},
                            {"SSSS_FORAB", 40}});
        // No COSTO_ULT, so the lookup writes a price of 0; this is what leads to the question
        // about the board's own price.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A4")},
                            {"DESC", QStringLiteral("TASSELLO 8")},
                            {"ALIQUOTA", QStringLiteral("22")},
                            {"MMCC_FORAB", 3},
                            {"SSSS_FORAB", 12}});
        // Charge codes are looked up in ARTVAR and not among the articles, so this one serves rows
        // of type V.
        aggiungi(artvar, {{"CODICE", QStringLiteral("TRASP")}, {"DESC", QStringLiteral("SPESE DI TRASPORTO")}});
        // RECART is added to the document's own fields because dati_articolo stores there the
        // record number of the article or charge.
        EXPECT_TRUE(Apri_buffer_righe(righe, buffer, QStringLiteral("_BUFFER.DBF"), {{"RECART", 'N', 7, 0}}));
    }

    // The document's lookup of a purchase line: the article's description,
    // unit, VAT code and last cost.
    bool dati_articolo()
    {
        // Nothing is searched here: the values come from the record on which ARTICOLI or ARTVAR
        // stands at the time of the call, so the caller must have positioned the table and written
        // TIPO first.
        const bool articolo = buffer.GetTrimString("TIPO") == u"A";
        Tabella &t = articolo ? articoli : artvar;
        // The description is overwritten for both types, so a row's own text survives only if it
        // is written after this call.
        buffer.ReplaceString("DESC", t.GetTrimString("DESC"));
        // A charge has no unit, VAT code or cost to offer here; those fields keep what the buffer
        // already holds.
        if (articolo) {
            buffer.ReplaceString("UM", t.GetTrimString("UNITA_MISU"));
            buffer.ReplaceString("IVA", t.GetTrimString("ALIQUOTA"));
            buffer.ReplaceDouble("PREZZO", t.GetDouble("COSTO_ULT"));
        }
        buffer.ReplaceDouble("RECART", t.RecNo());
        return true;
    }
    // Plus computes the line's amount and adds it to the total; any other sign takes the stored
    // amount off. A changed line is therefore taken off first and added again afterwards.
    void importo_dettaglio(char segno, const char *campo_qta)
    {
        // The amount is not recomputed when subtracting, so exactly what was added comes off even
        // if price or quantity has changed since. The percentage factor leaves the product in
        // hundredths, ready for rounding: 2 x 12 x (100 - 10) = 2160, divided by 100 gives 21.60.
        if (segno == '+')
            buffer.ReplaceDouble("IMPORTO", std::round(buffer.GetDouble(campo_qta) * buffer.GetDouble("PREZZO") *
                                                       (100 - buffer.GetDouble("SCONTO1"))) /
                                                100);
        totale += (segno == '+' ? 1 : -1) * buffer.GetDouble("IMPORTO");
    }
};

} // namespace

TEST(StrumentiFornitori, BoardRowsBecomeSupplierDocumentLines)
{
    // In the first case Yes drops A2 of supplier 3/40 without a message, while the unknown ZZ gets
    // one and uses up the OK; A1 stays at 3 x 7.50 = 22.50. With "XX" the ".4" row disappears
    // silently, "pz" becomes "PZ" and "im" becomes empty. Re-priced "L01" turns A1 from 9.00 less
    // 5 % into 6.20 x 2 = 12.40 with the article's VAT code; not re-priced, it stays 2 x 9 x 0.95
    // = 17.10. The quote strips the "||" and prices A1 at 4 x 6.20 = 24.80.
    const Caso casi[] = {
        {"terminale con prezzi, solo il fornitore",
         false,
         "((",
         {Si, Ok},
         {{"A", "A1", "RIGA TERMINALE", "", "", "", 3, 7.5, 0, 0},
          {"A", "A2", "RIGA TERMINALE", "", "", "", 5, 2, 0, 0},
          {"A", "ZZ", "SCONOSCIUTO", "", "", "", 1, 1, 0, 0}},
         {{"A1", "VITE 6X40", "PZ", "22", "SC-12", 3, 7.5, 0, 22.5}},
         {Solo_fornitore_ordine, "ATTENZIONE !\n\nARTICOLO : ZZ / SCONOSCIUTO\n\nCodice inesistente in archivio "
                                 "Articoli.\nCodice non importato."}},
        {"lavagna XX, ogni fornitore",
         false,
         "XX",
         {No},
         {{"A", "A2", "RIGA LAVAGNA", "pz", "10", "URGENTE", 2, 12, 10, 21.6},
          {"V", ".3", "CONSEGNA AL MATTINO", "", "", "", 0, 0, 0, 0},
          {"V", ".4", "SPESE INCASSO", "", "22", "", 1, 2, 0, 2},
          {"V", ".1", "TRASPORTO", "im", "22", "", 1, 15, 0, 15},
          {"V", "TRASP", "TRASPORTO RIGA", "", "22", "", 1, 9, 0, 9}},
         {{"A2", "RIGA LAVAGNA", "PZ", "10", "URGENTE", 2, 12, 10, 21.6},
          {".3", "CONSEGNA AL MATTINO", "", "", "", 0, 0, 0, 0},
          {".1", "TRASPORTO", "", "22", "", 1, 15, 0, 15},
          {"TRASP", "TRASPORTO RIGA", "", "22", "", 1, 9, 0, 9}},
         {Solo_fornitore_ordine}},
        {"altra lavagna ricalcolata",
         false,
         "L01",
         {Si, No, Si},
         {{"A", "A1", "RIGA LAVAGNA", "", "10", "", 2, 9, 5, 18},
          {"A", "A4", "RIGA LAVAGNA", "", "10", "", 10, 0.35, 0, 3.5}},
         {{"A1", "RIGA LAVAGNA", "PZ", "22", "SC-12", 2, 6.2, 0, 12.4},
          {"A4", "RIGA LAVAGNA", "", "22", "", 10, 0.35, 0, 3.5}},
         {Ricalcolo_ordine, Solo_fornitore_ordine,
          "ATTENZIONE !\n\nArticolo : A4 - RIGA LAVAGNA\n\nPrezzo di Acquisto : non specificato\nPrezzo in Lavagna : "
          "0,35\n\nSi vuole riportare il prezzo impostato in Lavagna ?"}},
        {"altra lavagna con i valori della riga",
         false,
         "L01",
         {No, Si},
         {{"A", "A1", "RIGA LAVAGNA", "", "10", "", 2, 9, 5, 17.1},
          {"A", "A2", "RIGA LAVAGNA", "", "10", "", 1, 1, 0, 1}},
         {{"A1", "RIGA LAVAGNA", "", "10", "SC-12", 2, 9, 5, 17.1}},
         {Ricalcolo_ordine, Solo_fornitore_ordine}},
        {"preventivo da terminale senza prezzi",
         true,
         "//",
         {No},
         {{"A", "A1", "||TASSELLO A MISURA 10X80", "", "", "NOTA", 4, 0, 0, 0},
          {"A", "A2", "RIGA TERMINALE", "", "", "", 1, 0, 0, 0}},
         {{"A1", "TASSELLO A MISURA 10X80", "PZ", "22", "", 4, 6.2, 0, 24.8},
          {"A2", "BULLONE M8", "", "22", "", 1, 3, 0, 3}},
         {Solo_fornitore_preventivo}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // New tables, prompts and total for each case, so no line or answer is carried into the
        // next one.
        Ambiente_lavagna a(c.preventivo);
        Tabella lav(QStringLiteral("_LAVDET"));
        ASSERT_TRUE(Crea_tabella_lavdet(lav));
        lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
        for (const Riga &r : c.righe)
            aggiungi(lav, {{"CODICE", QString::fromLatin1(c.codice)},
                           {"TIPO", QString::fromLatin1(r.tipo)},
                           {"ARTICOLO", QString::fromLatin1(r.articolo)},
                           {"DESC", QString::fromLatin1(r.desc)},
                           {"UM", QString::fromLatin1(r.um)},
                           {"IVA", QString::fromLatin1(r.iva)},
                           {"NOTE", QString::fromLatin1(r.note)},
                           {"QTA", r.qta},
                           {"PREZZO", r.prezzo},
                           {"SCONTO1", r.sconto1},
                           {"IMPORTO", r.importo},
                           {"SELEZIONA", 1}});
        // A row not selected, with a quantity no other row has: if it were imported, the line
        // count and the totals would both be wrong.
        aggiungi(lav, {{"CODICE", QString::fromLatin1(c.codice)},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("A1")},
                       {"QTA", 99},
                       {"SELEZIONA", 0}});
        // The import is given no handle to the board and finds it by its file, so the test lets go
        // of it first.
        lav.Close();

        const char *campo_qta = c.preventivo ? "QTA" : "QTAORD";
        Documento_lavagna d{a.buffer, a.articoli, a.artvar, a.tab_iva, a.tab_mag};
        // 3 and 12 match MMCC_FORAB and SSSS_FORAB of A1 and A4, making them the articles of the
        // document's supplier.
        Lavagna_fornitore(d, c.preventivo, 3, 12);
        // The callbacks are assigned after the setup call so that these are the ones in force.
        // They refer to the environment, which is declared before the document and so outlives it.
        d.dati_articolo = [&a] { return a.dati_articolo(); };
        d.importo_dettaglio = [&a, campo_qta](char segno) { a.importo_dettaglio(segno, campo_qta); };
        for (int r : c.risposte)
            a.servizi.prompts.answers.push_back(r);

        // The result counts the lines added, not the rows read: the first case has three selected
        // rows and returns 1.
        EXPECT_EQ(Importa_lavagna_documento(d), int(c.attese.size()));
        QStringList testi;
        for (const char *t : c.testi)
            testi << QString::fromUtf8(t);
        EXPECT_EQ(a.servizi.prompts.texts(), testi);
        Tabella &b = a.buffer;
        // An assertion that stops the test, since the loop below would otherwise move to records
        // that do not exist.
        ASSERT_EQ(b.RecCount(), c.attese.size());
        double totale = 0;
        for (size_t i = 0; i < c.attese.size(); ++i) {
            const Atteso &t = c.attese[i];
            SCOPED_TRACE(t.articolo);
            // Records are numbered from 1, the expected lines from 0. Lines must come in the order
            // of the board's rows.
            b.Go(uint32_t(i + 1));
            EXPECT_FALSE(b.IsDeleted());
            EXPECT_EQ(b.GetTrimString("ARTICOLO"), QString::fromLatin1(t.articolo));
            EXPECT_EQ(b.GetTrimString("DESC"), QString::fromLatin1(t.desc));
            EXPECT_EQ(b.GetTrimString("UM"), QString::fromLatin1(t.um));
            EXPECT_EQ(b.GetTrimString("IVA"), QString::fromLatin1(t.iva));
            if (!c.preventivo) {
                EXPECT_EQ(b.GetTrimString("NOTE"), QString::fromLatin1(t.note));
            }
            EXPECT_DOUBLE_EQ(b.GetDouble(campo_qta), t.qta);
            EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), t.prezzo);
            EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), t.sconto1);
            EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), t.importo);
            totale += t.importo;
        }
        // Every line is in the running totals once, the descriptive one
        // with nothing.
        EXPECT_NEAR(a.totale, totale, 1e-9);
        // The import empties the board: refused rows and the unselected one are gone as well, not
        // only those that became lines.
        lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
        EXPECT_EQ(lav.RecCount(), 0u);
        lav.Close();
    }
}

// No board file: nothing asked, nothing added.
TEST(StrumentiFornitori, MissingBoardImportsNothing)
{
    Ambiente_lavagna a(false);
    // Makes sure the file is absent whatever the work area starts with; the result is ignored
    // because having nothing to remove is fine.
    QFile::remove(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_LAVDET.DBF")));
    Documento_lavagna d{a.buffer, a.articoli, a.artvar, a.tab_iva, a.tab_mag};
    Lavagna_fornitore(d, false, 3, 12);
    d.dati_articolo = [&a] { return a.dati_articolo(); };
    d.importo_dettaglio = [](char) {};
    EXPECT_EQ(Importa_lavagna_documento(d), 0);
    EXPECT_TRUE(a.servizi.prompts.calls.empty());
    EXPECT_EQ(a.buffer.RecCount(), 0u);
}

// The rows are read under the hourglass, and input typed meanwhile is taken
// off the queue, row by row.
TEST(StrumentiFornitori, BoardRowsReadUnderTheHourglassDroppingInput)
{
    Ambiente_lavagna a(false);
    Tabella lav(QStringLiteral("_LAVDET"));
    ASSERT_TRUE(Crea_tabella_lavdet(lav));
    lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
    aggiungi(lav, {{"CODICE", QStringLiteral("((")},
                   {"TIPO", QStringLiteral("A")},
                   {"ARTICOLO", QStringLiteral("A1")},
                   {"QTA", 2},
                   {"SELEZIONA", 1}});
    lav.Close();
    QWidget form;
    auto *campo = new QLineEdit(&form);
    showActive(&form);
    // The key is queued before the import and not yet delivered, standing for a user who types
    // while the rows are being read.
    queueKey(campo, Qt::Key_5, QStringLiteral("5"));
    Documento_lavagna d{a.buffer, a.articoli, a.artvar, a.tab_iva, a.tab_mag};
    Lavagna_fornitore(d, false, 3, 12);
    // The code "((" brings only the supplier question, so one answer is enough.
    a.servizi.prompts.answers.push_back(No);
    bool clessidra = false;
    // The lookup runs in the middle of the reading, which makes it the place to observe the
    // cursor. No override cursor gives a null pointer, hence the check before its shape.
    d.dati_articolo = [&] {
        const QCursor *c = QGuiApplication::overrideCursor();
        clessidra = c && c->shape() == Qt::WaitCursor;
        return a.dati_articolo();
    };
    d.importo_dettaglio = [](char) {};
    EXPECT_EQ(Importa_lavagna_documento(d), 1);
    EXPECT_TRUE(clessidra);
    // The override must be undone completely by the time the import returns, or the hourglass
    // would remain on the whole application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Anything still queued gets its chance to reach the field before the text is checked;
    // otherwise an empty field would prove nothing.
    pump();
    EXPECT_TRUE(campo->text().isEmpty());
}

// The state of a loaded quote, as the user picks it, read back from another
// handle; the form's own lock stays, a lock taken here is released.
TEST(StrumentiFornitori, QuoteStateChosenAndStoredUnderTheLock)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    // Two handles on the same table: one is changed, the other shows what was really stored.
    Tabella offfor, lettura;
    apriTabella(offfor, QStringLiteral("OFFFOR"));
    apriTabella(lettura, QStringLiteral("OFFFOR"));
    const uint32_t rec = aggiungi(offfor, {{"NUMERO", 7}, {"STATO", QStringLiteral("D")}});
    // Leaves the new record unlocked, as the cases that start without the form's lock require.
    offfor.Unlock(0);
    struct Caso
    {
        int pulsante;
        bool bloccato; // by the form before the change
        const char *scritto, *memorizzato;
    };
    // The cases run on one record and depend on their order: button 2 stores C, 3 stores S, then 4
    // (Annulla) and 0 return an empty text and leave that S in place, and 1 brings back D.
    const Caso casi[] = {
        {2, true, "C", "C"}, {3, false, "S", "S"}, {4, true, "", "S"}, {0, false, "", "S"}, {1, false, "D", "D"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.pulsante);
        if (c.bloccato) {
            ASSERT_TRUE(offfor.Rlock(rec));
        }
        servizi.prompts.answers.push_back(c.pulsante);
        EXPECT_EQ(Cambia_stato_preventivo_fornitore(offfor, rec), QString::fromLatin1(c.scritto));
        const ui::PromptCall &domanda = servizi.prompts.calls.back();
        EXPECT_EQ(domanda.text, QStringLiteral("Operazione da effettuare per il cambio STATO a \n"));
        EXPECT_EQ(domanda.captions, (QStringList{QStringLiteral("DA CONFERMARE"), QStringLiteral("CONFERMATO"),
                                                 QStringLiteral("SOSPESO"), QStringLiteral("Annulla")}));
        // The lock must be as it was before the call: kept if the form held it, released if it was
        // taken only for the change.
        EXPECT_EQ(offfor.Locked(rec), c.bloccato);
        // The second handle is refreshed and repositioned so that it does not answer with values
        // read in an earlier case.
        lettura.Refresh();
        lettura.Go(rec);
        EXPECT_EQ(lettura.GetTrimString("STATO"), QString::fromLatin1(c.memorizzato));
        // Drops the form's lock, so the next case starts from its own setting.
        offfor.Unlock(0);
    }
}

// Supplier quotes: a new quote with head and tail notes read back from the
// tables, a change and a deletion; the saved notes shown for blank notes;
// numbering with its skips and the typed number; the check's refusals; a
// confirmed quote left alone; a copy changed or deleted elsewhere since the
// load; the save and deletion killed at every write; two workstations
// numbering at once; a quote taken into an order, confirmed by its save
// and given back by its deletion.

#include "lib/ganci.h"
#include "lib/liste/liste_documenti.h"
#include "lib/ordini/preventivi_fornitori.h"

#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/ordini/note_preventivi.h"
#include "lib/ordini/ordini_fornitori.h"
#include "lib/ordini/stampa_ordini.h"
#include "platform/report/report.h"
#include "tests/platform/table/crash_files.h"

#include "../documenti/ordini_fixture.h"
#include "lib/archivi/sessione.h"
#include "platform/table/fields.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate Data_preventivo(2025, 4, 7);

// N_OFFFOR at 4 and quote 5 of 02.01.2025 without lines, so the next free
// number is 6; N_ORDFOR at 20; the supplier 2/5; articles A1, A2, A3, a
// charge typed as an amount; saved notes T1, T2 (head) and P1 (tail).
struct Dati_preventivi
{
    Tabella tab_mag, tab_iva, articoli, mezzi, artvar, fornitor, offfor, offfmov, offfdes, ordfor, ordmovf;
    uint32_t a1 = 0, a2 = 0, a3 = 0, trasp = 0;

    Dati_preventivi()
    {
        for (auto [t, nome] : {std::pair{&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&articoli, "ARTICOLI"},
                               {&mezzi, "MEZZI"},
                               {&artvar, "ARTVAR"},
                               {&fornitor, "FORNITOR"},
                               {&offfor, "OFFFOR"},
                               {&offfmov, "OFFFMOV"},
                               {&offfdes, "OFFFDES"},
                               {&ordfor, "ORDFOR"},
                               {&ordmovf, "ORDMOVF"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(tab_mag, {{"N_OFFFOR", 4}, {"N_ORDFOR", 20}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("E08")}, {"ESENZIONE", QStringLiteral("ART. 8")}});
        aggiungi(fornitor, {{"MMCC", 2}, {"SSSS", 5}, {"RAG_SOC", QStringLiteral("FERRAMENTA ROSSI")}});
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"DESC", QStringLiteral("VITE 6X40")}});
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")}, {"DESC", QStringLiteral("BULLONE M8")}});
        a3 = aggiungi(articoli, {{"CODICE", QStringLiteral("A3")}, {"DESC", QStringLiteral("DADO M8")}});
        trasp = aggiungi(artvar, {{"CODICE", QStringLiteral("TRASP")},
                                  {"DESC", QStringLiteral("SPESE DI TRASPORTO")},
                                  {"TIPOCODICE", 1},
                                  {"TIPOINP", 1}});
        aggiungi(offfor, {{"NUMERO", 5},
                          {"DATA", QDate(2025, 1, 2)},
                          {"MMCC", 2},
                          {"SSSS", 5},
                          {"PAGAMENTO", 3},
                          {"STATO", QStringLiteral("D")}});
        aggiungi(
            offfdes,
            {{"CODICE", QStringLiteral("T1")}, {"TIPO", QStringLiteral("T")}, {"DESC1", QStringLiteral("PRIMA NOTA")}});
        aggiungi(offfdes, {{"CODICE", QStringLiteral("T2")},
                           {"TIPO", QStringLiteral("T")},
                           {"DESC1", QStringLiteral("Vi preghiamo di quotare")},
                           {"DESC2", QStringLiteral("gli articoli seguenti")},
                           {"DESC3", QStringLiteral("entro fine mese")}});
        aggiungi(offfdes, {{"CODICE", QStringLiteral("P1")},
                           {"TIPO", QStringLiteral("P")},
                           {"DESC1", QStringLiteral("Distinti saluti")}});
    }

    int contatore(const char *campo = "N_OFFFOR")
    {
        tab_mag.Refresh();
        tab_mag.Go(1);
        return tab_mag.GetLong(campo);
    }
    // The live header of a quote (offfor on it), 0 when none.
    uint32_t testata(int numero, const QDate &data)
    {
        offfor.Refresh();
        offfor.SetOrder(1);
        return offfor.Seek(Chiave_numero_data(numero, data)) ? offfor.RecNo() : 0;
    }
    // The live lines of a quote in record order.
    std::vector<uint32_t> righe(int numero, const QDate &data)
    {
        std::vector<uint32_t> r;
        offfmov.Refresh();
        offfmov.SetOrder(0);
        for (uint32_t i = 1; i <= offfmov.RecCount(); ++i) {
            offfmov.Go(i);
            if (!offfmov.IsDeleted() && offfmov.GetLong("NUMERO") == numero && offfmov.GetDate("DATA") == data)
                r.push_back(i);
        }
        return r;
    }
};

// Every field of every live record of the tables: numbers by value (an
// undone progressive may leave 0 where it was blank), the rest as stored.
std::map<std::string, QString> immagini(std::initializer_list<Tabella *> tabelle)
{
    std::map<std::string, QString> m;
    for (Tabella *t : tabelle) {
        t->Refresh();
        const int ord = t->IndexOrd();
        t->SetOrder(0);
        for (uint32_t r = 1; r <= t->RecCount(); ++r) {
            t->Go(r);
            if (t->IsDeleted())
                continue;
            QString &riga = m[t->TableName().toStdString() + "#" + std::to_string(r)];
            for (const DbfField &f : t->Fields())
                riga += (f.type == 'N' ? QString::number(t->GetDouble(f.name), 'g', 17) : t->GetString(f.name)) +
                        QLatin1Char('|');
        }
        t->SetOrder(ord);
    }
    return m;
}

struct Ambiente_preventivi
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Dati_preventivi e;

    std::map<std::string, QString> stato()
    {
        return immagini({&e.offfor, &e.offfmov, &e.tab_mag, &e.ordfor, &e.ordmovf, &e.articoli});
    }
    QString messaggi() const { return servizi.prompts.texts().join(" | "); }
};

Riga_preventivo_fornitore riga(const char *tipo, const char *codice, double qta, double prezzo, double importo,
                               double s1 = 0, double s2 = 0, double sl = 0)
{
    Riga_preventivo_fornitore r;
    r.tipo = QString::fromLatin1(tipo);
    r.articolo = QString::fromLatin1(codice);
    r.iva = QStringLiteral("22");
    r.qta = qta;
    r.prezzo = prezzo;
    r.importo = importo;
    r.sconto1 = s1;
    r.sconto2 = s2;
    r.scontolist = sl;
    return r;
}

void testata(Preventivo_fornitore &p)
{
    p.Nuovo();
    Testata_preventivo_fornitore &t = p.testata;
    t.data = Data_preventivo;
    t.mmcc = 2;
    t.ssss = 5;
    t.pagamento = 3;
    t.sigla = QStringLiteral("RDO");
}

// A1 x10 at 8.00 less 10% and 5% (7.20, 6.84: 68.40), A2 x5 at 4.00
// (20.00), transport typed as 25.00, a descriptive line; taxable 113.40,
// VAT 22% 24.948 = 24.95; the notes and references of the header.
void preventivoTipo(Preventivo_fornitore &p)
{
    testata(p);
    Testata_preventivo_fornitore &t = p.testata;
    t.scontopag = 2;
    t.note = QStringLiteral("SIG. BIANCHI");
    t.nsrif = QStringLiteral("RIF. 44");
    t.vsrif = QStringLiteral("OFF. 9");
    t.esenzione = QStringLiteral("E08");
    t.commessa = 12;
    t.notet = {QStringLiteral("Richiesta di offerta"), QStringLiteral("per consegna in aprile"), QString()};
    t.notec = {QStringLiteral("Franco magazzino"), QString(), QStringLiteral("Pagamento a 30 gg")};
    p.totali = {113.40, 24.95};
    ASSERT_TRUE(p.Aggiungi_riga(riga("A", "A1", 10, 8, 68.40, 10, 5)));
    ASSERT_TRUE(p.Aggiungi_riga(riga("A", "A2", 5, 4, 20)));
    ASSERT_TRUE(p.Aggiungi_riga(riga("V", "TRASP", 0, 0, 25)));
    Riga_preventivo_fornitore d = riga("V", ".3", 0, 0, 0);
    d.desc = QStringLiteral("CONSEGNA URGENTE");
    d.iva.clear();
    ASSERT_TRUE(p.Aggiungi_riga(d));
}

void vaiRiga(Tabella &b, const char *codice)
{
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (b.GetTrimString("ARTICOLO") == QLatin1String(codice))
            return;
    }
    ADD_FAILURE() << "no line " << codice;
}

// The change used below: A1 from 10 to 6 (41.04), A2 removed, A3 x2 at
// 6.00 less a 25% list discount (4.50: 9.00) added, the third head note
// typed; taxable 41.04 + 25 + 9 = 75.04, VAT 16.5088 = 16.51.
void modificaTipo(Preventivo_fornitore &p)
{
    Tabella &b = p.Buffer();
    vaiRiga(b, "A1");
    b.ReplaceDouble("QTA", 6);
    b.ReplaceDouble("IMPORTO", 41.04);
    b.Commit();
    vaiRiga(b, "A2");
    b.ReplaceDouble("ELIMINATO", 1);
    b.Commit();
    ASSERT_TRUE(p.Aggiungi_riga(riga("A", "A3", 2, 6, 9, 0, 0, 25)));
    p.testata.notet[2] = QStringLiteral("Rif. ns. ordine quadro");
    p.totali = {75.04, 16.51};
}

} // namespace

TEST(PreventiviFornitori, NewChangeAndDeletionReadBackFromTheTables)
{
    Ambiente_preventivi a;
    Dati_preventivi &e = a.e;
    Preventivo_fornitore p;
    ASSERT_TRUE(p.Apri());

    // New: the counter proposes 5, which exists on another date: 6.
    preventivoTipo(p);
    EXPECT_EQ(p.numero_proposto, 5);
    ASSERT_TRUE(p.Salva()) << a.messaggi().toStdString();
    EXPECT_EQ(p.Numero_salvato(), 6);
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("Assegnazione Preventivo n° 6"));
    EXPECT_EQ(e.contatore(), 6);
    const uint32_t h = e.testata(6, Data_preventivo);
    ASSERT_GT(h, 0u);
    {
        Tabella &o = e.offfor;
        EXPECT_EQ(o.GetTrimString("SIGLA"), QStringLiteral("RDO"));
        EXPECT_EQ(o.GetTrimString("STATO"), QStringLiteral("D"));
        EXPECT_EQ(o.GetInteger("MMCC"), 2);
        EXPECT_EQ(o.GetInteger("SSSS"), 5);
        EXPECT_EQ(o.GetInteger("PAGAMENTO"), 3);
        EXPECT_DOUBLE_EQ(o.GetDouble("SCONTOPAG"), 2);
        EXPECT_EQ(o.GetTrimString("NOTE"), QStringLiteral("SIG. BIANCHI"));
        EXPECT_EQ(o.GetTrimString("NSRIF"), QStringLiteral("RIF. 44"));
        EXPECT_EQ(o.GetTrimString("VSRIF"), QStringLiteral("OFF. 9"));
        EXPECT_EQ(o.GetTrimString("ESENZIONE"), QStringLiteral("E08"));
        EXPECT_EQ(o.GetLong("COMMESSA"), 12);
        EXPECT_DOUBLE_EQ(o.GetDouble("TOTIMPO"), 113.40);
        EXPECT_DOUBLE_EQ(o.GetDouble("TOTIVA"), 24.95);
        EXPECT_EQ(o.GetLong("NUMORD"), 0);
        EXPECT_EQ(o.GetTrimString("NOTET1"), QStringLiteral("Richiesta di offerta"));
        EXPECT_EQ(o.GetTrimString("NOTET2"), QStringLiteral("per consegna in aprile"));
        EXPECT_EQ(o.GetTrimString("NOTET3"), QString());
        EXPECT_EQ(o.GetTrimString("NOTEC1"), QStringLiteral("Franco magazzino"));
        EXPECT_EQ(o.GetTrimString("NOTEC3"), QStringLiteral("Pagamento a 30 gg"));
    }
    std::vector<uint32_t> righe = e.righe(6, Data_preventivo);
    ASSERT_EQ(righe.size(), 4u);
    {
        Tabella &m = e.offfmov;
        m.Go(righe[0]);
        EXPECT_EQ(m.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
        EXPECT_DOUBLE_EQ(m.GetDouble("QTA"), 10);
        EXPECT_DOUBLE_EQ(m.GetDouble("PREZZO"), 8);
        EXPECT_DOUBLE_EQ(m.GetDouble("SCONTO1"), 10);
        EXPECT_DOUBLE_EQ(m.GetDouble("SCONTO2"), 5);
        EXPECT_DOUBLE_EQ(m.GetDouble("IMPORTO"), 68.40);
        EXPECT_EQ(m.GetTrimString("IVA"), QStringLiteral("22"));
        m.Go(righe[2]);
        EXPECT_EQ(m.GetTrimString("ARTICOLO"), QStringLiteral("TRASP"));
        EXPECT_DOUBLE_EQ(m.GetDouble("IMPORTO"), 25);
        m.Go(righe[3]);
        EXPECT_EQ(m.GetTrimString("TIPO"), QStringLiteral("V"));
        EXPECT_EQ(m.GetTrimString("DESC"), QStringLiteral("CONSEGNA URGENTE"));
    }

    // The load gives back what was saved, every stored line with its record.
    ASSERT_TRUE(p.Carica(6, Data_preventivo));
    EXPECT_TRUE(p.Caricato());
    EXPECT_FALSE(p.Confermato());
    EXPECT_EQ(p.testata.stato, QStringLiteral("D"));
    EXPECT_EQ(p.testata.note, QStringLiteral("SIG. BIANCHI"));
    EXPECT_EQ(p.testata.notet[1], QStringLiteral("per consegna in aprile"));
    EXPECT_EQ(p.testata.notec[2], QStringLiteral("Pagamento a 30 gg"));
    EXPECT_EQ(p.testata.commessa, 12);
    EXPECT_DOUBLE_EQ(p.totali.totimpo, 113.40);
    ASSERT_EQ(p.Buffer().RecCount(), 4u);
    for (uint32_t i = 1; i <= 4; ++i) {
        p.Buffer().Go(i);
        EXPECT_EQ(uint32_t(p.Buffer().GetInteger("PUNTA")), righe[i - 1]);
    }
    vaiRiga(p.Buffer(), "TRASP");
    EXPECT_EQ(uint32_t(p.Buffer().GetInteger("RECART")), e.trasp);
    EXPECT_EQ(p.Buffer().GetInteger("TIPOCODICE"), 1);
    EXPECT_EQ(p.Buffer().GetInteger("TIPOINP"), 1);
    EXPECT_TRUE(e.offfor.LockedByAnyone(h)); // held while on screen

    // Change: A1 rewritten in place, A2 deleted, A3 appended, the counter
    // left alone.
    modificaTipo(p);
    ASSERT_TRUE(p.Salva()) << a.messaggi().toStdString();
    EXPECT_EQ(p.Numero_salvato(), 6);
    EXPECT_EQ(e.contatore(), 6);
    EXPECT_EQ(e.testata(6, Data_preventivo), h);
    EXPECT_DOUBLE_EQ(e.offfor.GetDouble("TOTIMPO"), 75.04);
    EXPECT_DOUBLE_EQ(e.offfor.GetDouble("TOTIVA"), 16.51);
    EXPECT_EQ(e.offfor.GetTrimString("NOTET3"), QStringLiteral("Rif. ns. ordine quadro"));
    EXPECT_EQ(e.offfor.GetTrimString("NOTET1"), QStringLiteral("Richiesta di offerta"));
    const std::vector<uint32_t> dopo = e.righe(6, Data_preventivo);
    ASSERT_EQ(dopo.size(), 4u);
    EXPECT_EQ(dopo[0], righe[0]);
    e.offfmov.Go(dopo[0]);
    EXPECT_DOUBLE_EQ(e.offfmov.GetDouble("QTA"), 6);
    EXPECT_DOUBLE_EQ(e.offfmov.GetDouble("IMPORTO"), 41.04);
    e.offfmov.Go(righe[1]);
    EXPECT_TRUE(e.offfmov.IsDeleted()); // A2
    e.offfmov.Go(dopo[3]);
    EXPECT_EQ(e.offfmov.GetTrimString("ARTICOLO"), QStringLiteral("A3"));
    EXPECT_DOUBLE_EQ(e.offfmov.GetDouble("SCONTOLIST"), 25);
    EXPECT_DOUBLE_EQ(e.offfmov.GetDouble("IMPORTO"), 9);
    EXPECT_EQ(e.offfmov.GetDate("DATA"), Data_preventivo);
    EXPECT_FALSE(e.offfor.LockedByAnyone(h));
    EXPECT_FALSE(p.Salva()); // done until the next quote

    // Deletion: header and lines go, quote 5 and the counter stay.
    ASSERT_TRUE(p.Carica(6, Data_preventivo));
    ASSERT_TRUE(p.Elimina()) << a.messaggi().toStdString();
    EXPECT_EQ(e.testata(6, Data_preventivo), 0u);
    EXPECT_TRUE(e.righe(6, Data_preventivo).empty());
    EXPECT_GT(e.testata(5, QDate(2025, 1, 2)), 0u);
    EXPECT_EQ(e.contatore(), 6);
    EXPECT_FALSE(e.offfor.LockedByAnyone(h));
}

// Blank head (tail) notes and a saved-notes code: the load shows the saved
// lines of that code, any case, any kind; a filled line keeps the quote's.
TEST(PreventiviFornitori, SavedNotesFillOnlyBlankNotesOnLoad)
{
    Ambiente_preventivi a;
    Dati_preventivi &e = a.e;
    const uint32_t q = aggiungi(e.offfor, {{"NUMERO", 3},
                                           {"DATA", QDate(2025, 1, 2)},
                                           {"MMCC", 2},
                                           {"SSSS", 5},
                                           {"STATO", QStringLiteral("D")},
                                           {"CODTES", QStringLiteral("t2")},
                                           {"CODPIE", QStringLiteral("P1")},
                                           {"NOTEC2", QStringLiteral("Nota nostra")}});
    Preventivo_fornitore p;
    ASSERT_TRUE(p.Apri());
    ASSERT_TRUE(p.Carica_record(q));
    EXPECT_EQ(p.testata.notet[0], QStringLiteral("Vi preghiamo di quotare"));
    EXPECT_EQ(p.testata.notet[1], QStringLiteral("gli articoli seguenti"));
    EXPECT_EQ(p.testata.notet[2], QStringLiteral("entro fine mese"));
    EXPECT_EQ(p.testata.notec[0], QString());
    EXPECT_EQ(p.testata.notec[1], QStringLiteral("Nota nostra"));
    EXPECT_EQ(p.testata.codtes, QStringLiteral("t2"));

    std::array<QString, 3> righe;
    EXPECT_FALSE(Note_salvate_preventivo(e.offfdes, QStringLiteral("T9"), righe));
    EXPECT_TRUE(Note_salvate_preventivo(e.offfdes, QStringLiteral("p1 "), righe));
    EXPECT_EQ(righe[0], QStringLiteral("Distinti saluti"));
}

TEST(PreventiviFornitori, TypedNumbersAndRefusedChecksWriteNothing)
{
    Ambiente_preventivi a;
    Preventivo_fornitore p;
    ASSERT_TRUE(p.Apri());
    struct Caso
    {
        const char *nome;
        std::function<void(Preventivo_fornitore &)> prepara;
        QString messaggio; // empty: saved as number 3
        const char *campo;
    };
    auto lineaA1 = [](Preventivo_fornitore &p) { ASSERT_TRUE(p.Aggiungi_riga(riga("A", "A1", 3, 2, 6))); };
    auto con = [](std::function<void(Riga_preventivo_fornitore &)> cambia) {
        return [cambia](Preventivo_fornitore &p) {
            Riga_preventivo_fornitore r = riga("A", "A1", 3, 2, 6);
            cambia(r);
            ASSERT_TRUE(p.Aggiungi_riga(r));
        };
    };
    const std::vector<Caso> casi = {
        {"number and date taken",
         [&](Preventivo_fornitore &p) {
             p.testata.numero = 5;
             p.testata.data = QDate(2025, 1, 2);
             lineaA1(p);
         },
         QStringLiteral("ATTENZIONE ! Preventivo già presente in archivio"), "AE_NUMERO"},
        {"number above the counter",
         [&](Preventivo_fornitore &p) {
             p.testata.numero = 7;
             lineaA1(p);
         },
         QStringLiteral("ATTENZIONE ! N° Preventivo maggiore di quello esistente in tabella"), "AE_NUMERO"},
        {"no date",
         [&](Preventivo_fornitore &p) {
             p.testata.data = {};
             lineaA1(p);
         },
         QStringLiteral("ATTENZIONE ! Inserire la data del Preventivo"), "ME_DATA"},
        {"no supplier",
         [&](Preventivo_fornitore &p) {
             p.testata.mmcc = 0;
             lineaA1(p);
         },
         QStringLiteral("ATTENZIONE ! Selezionare il fornitore"), "AE_MMCC"},
        {"no payment",
         [&](Preventivo_fornitore &p) {
             p.testata.pagamento = 0;
             lineaA1(p);
         },
         QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"), "AE_PAGAMENTO"},
        {"no quantity", con([](Riga_preventivo_fornitore &r) { r.qta = 0; }),
         QStringLiteral("ATTENZIONE ! Codice \"A1\" con qtà non specificata o minore di zero, alla Riga N° 1"),
         "DBG_OFF"},
        {"no VAT", con([](Riga_preventivo_fornitore &r) { r.iva.clear(); }),
         QStringLiteral("ATTENZIONE ! Codice \"A1\" con codice IVA non specificato, alla Riga N° 1"), "DBG_OFF"},
        {"charge without amount",
         [&](Preventivo_fornitore &p) {
             lineaA1(p);
             ASSERT_TRUE(p.Aggiungi_riga(riga("V", "TRASP", 0, 0, 0)));
         },
         QStringLiteral("ATTENZIONE ! Codice \"TRASP\" con importo non specificato, alla Riga N° 2"), "DBG_OFF"},
        {"only a removed goods line",
         [&](Preventivo_fornitore &p) {
             lineaA1(p);
             p.Buffer().ReplaceDouble("ELIMINATO", 1);
             p.Buffer().Commit();
             ASSERT_TRUE(p.Aggiungi_riga(riga("V", "TRASP", 0, 0, 30)));
         },
         QStringLiteral("ATTENZIONE ! Documento senza dettagli."), "DBG_OFF"},
        // The last case saves: 3 is free and below the counter.
        {"free number below the counter",
         [&](Preventivo_fornitore &p) {
             p.testata.numero = 3;
             lineaA1(p);
         },
         {},
         ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const auto prima = a.stato();
        testata(p);
        c.prepara(p);
        const bool ok = p.Salva();
        if (c.messaggio.isEmpty()) {
            ASSERT_TRUE(ok) << a.messaggi().toStdString();
            EXPECT_EQ(p.Numero_salvato(), 3);
            EXPECT_EQ(a.e.contatore(), 4); // a typed number leaves the counter
            EXPECT_GT(a.e.testata(3, Data_preventivo), 0u);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(a.servizi.prompts.texts().last(), c.messaggio);
        EXPECT_EQ(p.campo_errore, QString::fromLatin1(c.campo));
        EXPECT_EQ(a.stato(), prima);
    }
    // Vehicle models are no quote lines; unknown codes are refused.
    EXPECT_FALSE(p.Aggiungi_riga(riga("M", "A1", 1, 1, 1)));
    EXPECT_FALSE(p.Aggiungi_riga(riga("A", "ZZ9", 1, 1, 1)));
}

// "C" (taken into an order) is neither saved nor deleted; "S" is, and
// keeps its state.
TEST(PreventiviFornitori, ConfirmedQuoteStaysAsItIs)
{
    Ambiente_preventivi a;
    Dati_preventivi &e = a.e;
    e.offfor.Go(1);
    e.offfor.ReplaceString("STATO", QStringLiteral("C"));
    e.offfor.ReplaceDouble("NUMORD", 18);
    e.offfor.Commit();
    Preventivo_fornitore p;
    ASSERT_TRUE(p.Apri());
    ASSERT_TRUE(p.Carica(5, QDate(2025, 1, 2)));
    EXPECT_TRUE(p.Confermato());
    EXPECT_EQ(p.testata.numord, 18);
    ASSERT_TRUE(p.Aggiungi_riga(riga("A", "A1", 3, 2, 6)));
    const auto prima = a.stato();
    EXPECT_FALSE(p.Salva());
    EXPECT_FALSE(p.Elimina());
    EXPECT_EQ(a.stato(), prima);

    e.offfor.Go(1);
    e.offfor.ReplaceString("STATO", QStringLiteral("S"));
    e.offfor.Commit();
    ASSERT_TRUE(p.Carica(5, QDate(2025, 1, 2)));
    EXPECT_FALSE(p.Confermato());
    ASSERT_TRUE(p.Aggiungi_riga(riga("A", "A1", 3, 2, 6)));
    ASSERT_TRUE(p.Salva()) << a.messaggi().toStdString();
    EXPECT_GT(e.testata(5, QDate(2025, 1, 2)), 0u);
    EXPECT_EQ(e.offfor.GetTrimString("STATO"), QStringLiteral("S"));
    EXPECT_EQ(e.righe(5, QDate(2025, 1, 2)).size(), 1u);
}

// The stored quote changed or deleted by another workstation after the
// load: neither the save nor the deletion touches it.
TEST(PreventiviFornitori, CopyChangedOrDeletedElsewhereIsRefusedUnderTheLock)
{
    for (const bool eliminato : {false, true}) {
        SCOPED_TRACE(eliminato ? "deleted" : "changed");
        Ambiente_preventivi a;
        Dati_preventivi &e = a.e;
        Preventivo_fornitore p;
        ASSERT_TRUE(p.Apri());
        preventivoTipo(p);
        ASSERT_TRUE(p.Salva());
        ASSERT_TRUE(p.Carica(6, Data_preventivo));
        const std::vector<uint32_t> righe = e.righe(6, Data_preventivo);
        if (eliminato) {
            for (const uint32_t r : righe) {
                e.offfmov.Go(r);
                e.offfmov.Delete();
                e.offfmov.Commit();
            }
            e.offfor.Go(e.testata(6, Data_preventivo));
            e.offfor.Delete();
            e.offfor.Commit();
        } else {
            e.offfmov.Go(righe[1]);
            e.offfmov.ReplaceDouble("PREZZO", 3.8);
            e.offfmov.Commit();
        }
        const auto prima = a.stato();
        modificaTipo(p);
        const QString testo = eliminato ? QStringLiteral("ATTENZIONE !\n\nPreventivo eliminato da altro utente.\n\n"
                                                         "Impossibile effettuare variazioni.")
                                        : QStringLiteral("ATTENZIONE !\n\nPreventivo modificato da altro utente dopo "
                                                         "il caricamento.\n\nRicaricare il Preventivo prima di "
                                                         "effettuare variazioni.");
        EXPECT_FALSE(p.Salva());
        EXPECT_EQ(a.servizi.prompts.texts().last(), testo);
        EXPECT_EQ(a.stato(), prima);
        EXPECT_FALSE(p.Elimina());
        EXPECT_EQ(a.servizi.prompts.texts().last(), testo);
        EXPECT_EQ(a.stato(), prima);
    }
}

namespace {

// Runs esegui in a child process killed at its k-th write, k = 1, 2, ...,
// until it completes (prepara runs first, unkilled); after each kill the
// recovery must give every record back exactly. The kills counted.
int uccisaAdOgniScrittura(Ambiente_preventivi &a, const std::function<bool()> &prepara,
                          const std::function<bool()> &esegui)
{
    int uccisioni = 0;
    for (long k = 1; k < 5000; ++k) {
        const auto prima = a.stato();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            if (!prepara())
                ::_exit(3);
            crashsim::killAtWrite(k);
            const bool ok = esegui();
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            EXPECT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            return uccisioni;
        }
        EXPECT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        const auto dopo = a.stato();
        for (auto &[chiave, v] : prima) {
            auto it = dopo.find(chiave);
            if (it == dopo.end())
                ADD_FAILURE() << chiave << " gone after a kill at write " << k;
            else if (it->second != v)
                ADD_FAILURE() << chiave << " changed after a kill at write " << k << "\n"
                              << v.toStdString() << "\n"
                              << it->second.toStdString();
        }
        for (auto &[chiave, v] : dopo)
            if (!prima.count(chiave))
                ADD_FAILURE() << chiave << " appeared after a kill at write " << k;
        if (::testing::Test::HasFailure())
            return uccisioni;
    }
    ADD_FAILURE() << "never completed";
    return uccisioni;
}

} // namespace

TEST(PreventiviFornitori, SaveAndDeletionKilledAtEveryWriteAreUndoneAtTheNextStart)
{
    Ambiente_preventivi a;
    Dati_preventivi &e = a.e;
    enum Operazione { Nuovo, Modifica, Elimina };
    for (Operazione op : {Nuovo, Modifica, Elimina}) {
        SCOPED_TRACE(op == Nuovo ? "new" : op == Modifica ? "change" : "delete");
        std::unique_ptr<Preventivo_fornitore> p;
        const int uccisioni = uccisaAdOgniScrittura(
            a,
            [&] {
                p = std::make_unique<Preventivo_fornitore>();
                if (!p->Apri())
                    return false;
                if (op == Nuovo) {
                    preventivoTipo(*p);
                    return true;
                }
                if (!p->Carica(6, Data_preventivo))
                    return false;
                if (op == Modifica)
                    modificaTipo(*p);
                return true;
            },
            [&] { return op == Elimina ? p->Elimina() : p->Salva(); });
        if (HasFailure())
            return;
        EXPECT_GT(uccisioni, 5);
        EXPECT_EQ(e.contatore(), 6);
        EXPECT_EQ(e.righe(6, Data_preventivo).size(), op == Elimina ? 0u : 4u);
        const uint32_t h = e.testata(6, Data_preventivo);
        EXPECT_EQ(h > 0, op != Elimina);
        if (op == Modifica) {
            EXPECT_DOUBLE_EQ(e.offfor.GetDouble("TOTIMPO"), 75.04);
        }
    }
}

// An order taken from a quote, saved and deleted, killed at every write:
// the quote's state and order link, the order, its lines, the ordered
// quantities and N_ORDFOR come back exactly.
TEST(PreventiviFornitori, OrderFromAQuoteKilledAtEveryWriteIsUndoneWithTheQuoteLink)
{
    Ambiente_preventivi a;
    Dati_preventivi &e = a.e;
    {
        Preventivo_fornitore p;
        ASSERT_TRUE(p.Apri());
        preventivoTipo(p);
        ASSERT_TRUE(p.Salva());
    }
    const uint32_t q = e.testata(6, Data_preventivo);
    const QDate data_ordine(2025, 4, 9);
    for (const bool elimina : {false, true}) {
        SCOPED_TRACE(elimina ? "delete" : "new");
        std::unique_ptr<Ordine_fornitore> o;
        const int uccisioni = uccisaAdOgniScrittura(
            a,
            [&] {
                o = std::make_unique<Ordine_fornitore>();
                if (!o->Apri())
                    return false;
                if (elimina)
                    return o->Carica(21, data_ordine);
                o->testata.data = data_ordine;
                return o->Carica_offerta(q) && o->record_preventivo == q;
            },
            [&] { return elimina ? o->Elimina() : o->Salva(); });
        if (HasFailure())
            return;
        EXPECT_GT(uccisioni, 5);
        EXPECT_EQ(e.contatore("N_ORDFOR"), 21);
        e.offfor.Refresh();
        e.offfor.Go(q);
        EXPECT_EQ(e.offfor.GetTrimString("STATO"), elimina ? QStringLiteral("D") : QStringLiteral("C"));
        EXPECT_EQ(e.offfor.GetLong("NUMORD"), elimina ? 0 : 21);
        e.articoli.Refresh();
        e.articoli.Go(e.a1);
        EXPECT_DOUBLE_EQ(e.articoli.GetDouble("ORDINATO"), elimina ? 0 : 10);
    }
}

// Two workstations saving at once, automatic numbers and one typed number
// each: distinct numbers, one typed number stored.
TEST(PreventiviFornitori, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    Ambiente_preventivi a;
    Dati_preventivi &e = a.e;
    constexpr int per_stazione = 8;
    pid_t figli[2];
    for (int s = 0; s < 2; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            a.area.Postazione(s);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
            Preventivo_fornitore p;
            if (!p.Apri())
                ::_exit(3);
            int salvati = 0;
            for (int i = 0; i < per_stazione + 1; ++i) {
                testata(p);
                // The last save of each types the same free number 2.
                p.testata.numero = i == per_stazione ? 2 : 0;
                if (!p.Aggiungi_riga(riga("A", "A1", 1, 2, 2)))
                    ::_exit(5);
                if (p.Salva())
                    ++salvati;
                else if (i < per_stazione)
                    ::_exit(6);
            }
            ::_exit(salvati == per_stazione || salvati == per_stazione + 1 ? 10 + salvati - per_stazione : 7);
        }
    }
    int tipizzati = 0;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) >= 10) << st;
        tipizzati += WEXITSTATUS(st) - 10;
    }
    EXPECT_EQ(tipizzati, 1); // one workstation got 2, the other was refused
    std::set<int> numeri;
    int nuovi = 0;
    e.offfor.Refresh();
    for (uint32_t r = 2; r <= e.offfor.RecCount(); ++r) {
        e.offfor.Go(r);
        ASSERT_FALSE(e.offfor.IsDeleted());
        numeri.insert(e.offfor.GetLong("NUMERO"));
        EXPECT_EQ(e.righe(e.offfor.GetLong("NUMERO"), Data_preventivo).size(), 1u);
        e.offfor.Go(r);
        ++nuovi;
    }
    EXPECT_EQ(nuovi, 2 * per_stazione + 1);
    EXPECT_EQ(int(numeri.size()), nuovi);
    EXPECT_TRUE(numeri.count(2));
    EXPECT_EQ(*numeri.rbegin(), 5 + 2 * per_stazione); // 5 skipped
    EXPECT_EQ(e.contatore(), 5 + 2 * per_stazione);
}

// A quote into a new order: the order keeps its typed number, date and
// sigla, takes the quote's header and lines and its lock; the order's save
// marks the quote "C", which the quote form then leaves alone; the order's
// deletion gives it back "D".
TEST(PreventiviFornitori, QuoteIntoOrderConfirmsItAndTheOrderDeletionGivesItBack)
{
    Ambiente_preventivi a;
    Dati_preventivi &e = a.e;
    {
        Preventivo_fornitore p;
        ASSERT_TRUE(p.Apri());
        preventivoTipo(p);
        ASSERT_TRUE(p.Salva());
    }
    const uint32_t q = e.testata(6, Data_preventivo);
    ASSERT_GT(q, 0u);

    Ordine_fornitore o;
    ASSERT_TRUE(o.Apri());
    o.testata.numero = 0;
    o.testata.data = QDate(2025, 4, 9);
    o.testata.sigla = QStringLiteral("ORD");
    Riga_ordine_fornitore vecchia;
    vecchia.articolo = QStringLiteral("A3");
    vecchia.qtaord = 1;
    ASSERT_TRUE(o.Aggiungi_riga(vecchia));
    ASSERT_TRUE(o.Carica_offerta(q)) << a.messaggi().toStdString();
    EXPECT_EQ(o.record_preventivo, q);
    EXPECT_TRUE(e.offfor.LockedByAnyone(q));
    const Testata_ordine_fornitore &t = o.testata;
    EXPECT_EQ(t.data, QDate(2025, 4, 9));
    EXPECT_EQ(t.sigla, QStringLiteral("ORD"));
    EXPECT_EQ(t.mmcc, 2);
    EXPECT_EQ(t.ssss, 5);
    EXPECT_EQ(t.pagamento, 3);
    EXPECT_EQ(t.cortese, QStringLiteral("SIG. BIANCHI"));
    EXPECT_EQ(t.nsrif, QStringLiteral("RIF. 44"));
    EXPECT_EQ(t.vsrif, QStringLiteral("OFF. 9"));
    EXPECT_EQ(t.esenzione, QStringLiteral("E08"));
    EXPECT_DOUBLE_EQ(t.scontopag, 2);
    EXPECT_EQ(t.commessa, 12);
    EXPECT_EQ(t.offnum, 6);
    EXPECT_EQ(t.offdat, Data_preventivo);
    EXPECT_TRUE(t.note.isEmpty());
    Tabella &b = o.Buffer();
    ASSERT_EQ(b.RecCount(), 4u); // the earlier A3 line dropped
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 10);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO2"), 5);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 68.40);
    EXPECT_EQ(uint32_t(b.GetInteger("RECART")), e.a1);
    EXPECT_EQ(b.GetInteger("PUNTA"), 0);
    b.Go(3);
    EXPECT_EQ(uint32_t(b.GetInteger("RECART")), e.trasp);
    EXPECT_EQ(b.GetInteger("TIPOCODICE"), 1);
    b.Go(4);
    EXPECT_EQ(b.GetInteger("RECART"), 0);

    // Loaded in the quote form meanwhile: it waits, gives up.
    {
        Preventivo_fornitore altro;
        ASSERT_TRUE(altro.Apri());
        const auto finestra = Ganci_lib().finestra_blocco;
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(0); };
        EXPECT_FALSE(altro.Carica(6, Data_preventivo));
        Ganci_lib().finestra_blocco = finestra;
    }

    ASSERT_TRUE(o.Salva()) << a.messaggi().toStdString();
    EXPECT_EQ(o.Numero_salvato(), 21);
    EXPECT_FALSE(e.offfor.LockedByAnyone(q));
    e.offfor.Refresh();
    e.offfor.Go(q);
    EXPECT_EQ(e.offfor.GetTrimString("STATO"), QStringLiteral("C"));
    EXPECT_EQ(e.offfor.GetLong("NUMORD"), 21);
    EXPECT_EQ(e.offfor.GetDate("DATORD"), QDate(2025, 4, 9));
    e.ordfor.Refresh();
    e.ordfor.SetOrder(1);
    ASSERT_TRUE(e.ordfor.Seek(Chiave_numero_data(21, QDate(2025, 4, 9))));
    EXPECT_EQ(e.ordfor.GetLong("OFFNUM"), 6);
    EXPECT_EQ(e.ordfor.GetDate("OFFDAT"), Data_preventivo);
    EXPECT_EQ(e.ordfor.GetTrimString("CORTESE"), QStringLiteral("SIG. BIANCHI"));
    e.articoli.Refresh();
    e.articoli.Go(e.a1);
    EXPECT_DOUBLE_EQ(e.articoli.GetDouble("ORDINATO"), 10);
    EXPECT_DOUBLE_EQ(e.articoli.GetDouble("COSTO_ORD"), 6.84);
    EXPECT_EQ(e.righe(6, Data_preventivo).size(), 4u); // the quote's lines stay

    // Confirmed: the quote form leaves it alone; no second order takes it.
    {
        Preventivo_fornitore p;
        ASSERT_TRUE(p.Apri());
        ASSERT_TRUE(p.Carica(6, Data_preventivo));
        EXPECT_TRUE(p.Confermato());
        EXPECT_EQ(p.testata.numord, 21);
        EXPECT_FALSE(p.Salva());
        EXPECT_FALSE(p.Elimina());
    }
    o.Nuovo();
    const auto prima = a.stato();
    EXPECT_FALSE(o.Carica_offerta(q));
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Preventivo Fornitore n. 6 del 07.04.2025 confermato o eliminato da altro "
                             "utente. Impossibile selezionarlo."));
    EXPECT_EQ(o.record_preventivo, 0u);
    EXPECT_FALSE(e.offfor.LockedByAnyone(q));
    EXPECT_EQ(a.stato(), prima);

    // The order's deletion gives the quote back.
    ASSERT_TRUE(o.Carica(21, QDate(2025, 4, 9)));
    EXPECT_EQ(o.record_preventivo, q);
    ASSERT_TRUE(o.Elimina());
    e.offfor.Refresh();
    e.offfor.Go(q);
    EXPECT_EQ(e.offfor.GetTrimString("STATO"), QStringLiteral("D"));
    EXPECT_EQ(e.offfor.GetLong("NUMORD"), 0);
    EXPECT_FALSE(e.offfor.GetDate("DATORD").isValid());
    e.articoli.Go(e.a1);
    EXPECT_DOUBLE_EQ(e.articoli.GetDouble("ORDINATO"), 0);
}

// The quote's lock given up, or its supplier gone: the order unchanged, or
// cleared with the quote released.
TEST(PreventiviFornitori, QuotePickUpRefusals)
{
    Ambiente_preventivi a;
    Dati_preventivi &e = a.e;
    const uint32_t q5 = e.testata(5, QDate(2025, 1, 2));
    const uint32_t q9 = aggiungi(
        e.offfor,
        {{"NUMERO", 4}, {"DATA", QDate(2025, 1, 3)}, {"MMCC", 9}, {"SSSS", 9}, {"STATO", QStringLiteral("D")}});
    Ordine_fornitore o;
    ASSERT_TRUE(o.Apri());
    Riga_ordine_fornitore r;
    r.articolo = QStringLiteral("A3");
    r.qtaord = 1;
    ASSERT_TRUE(o.Aggiungi_riga(r));
    o.testata.mmcc = 2;
    o.testata.ssss = 5;
    {
        Preventivo_fornitore p;
        ASSERT_TRUE(p.Apri());
        ASSERT_TRUE(p.Carica_record(q5)); // on screen elsewhere
        const auto finestra = Ganci_lib().finestra_blocco;
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(0); };
        EXPECT_FALSE(o.Carica_offerta(q5));
        Ganci_lib().finestra_blocco = finestra;
        EXPECT_EQ(a.servizi.prompts.texts().last(),
                  QStringLiteral("ATTENZIONE ! Offerta bloccata da altro utente. Impossibile selezionarla."));
        EXPECT_EQ(o.Buffer().RecCount(), 1u);
        EXPECT_EQ(o.testata.mmcc, 2);
        EXPECT_EQ(o.record_preventivo, 0u);
    }

    EXPECT_TRUE(o.Carica_offerta(q9));
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Fornitore 9/9 inesistente. Impossibile selezionare il Preventivo."));
    EXPECT_EQ(o.record_preventivo, 0u);
    EXPECT_EQ(o.testata.offnum, 0);
    EXPECT_EQ(o.Buffer().RecCount(), 0u);
    EXPECT_FALSE(e.offfor.LockedByAnyone(q9));

    // A second pick-up replaces the first and releases its quote.
    ASSERT_TRUE(o.Carica_offerta(q5));
    EXPECT_TRUE(e.offfor.LockedByAnyone(q5));
    e.fornitor.AppendBlank();
    e.fornitor.ReplaceDouble("MMCC", 9);
    e.fornitor.ReplaceDouble("SSSS", 9);
    e.fornitor.Commit();
    ASSERT_TRUE(o.Carica_offerta(q9));
    EXPECT_EQ(o.record_preventivo, q9);
    EXPECT_FALSE(e.offfor.LockedByAnyone(q5));
    EXPECT_TRUE(e.offfor.LockedByAnyone(q9));
    o.Nuovo();
    EXPECT_FALSE(e.offfor.LockedByAnyone(q9));
}

// The quote's line table cannot be opened for the pick-up: its message,
// the order cleared and the quote let go.
TEST(PreventiviFornitori, QuoteWhoseLinesCannotBeOpenedClearsTheOrder)
{
    Ambiente_preventivi a;
    Dati_preventivi &e = a.e;
    const uint32_t q5 = e.testata(5, QDate(2025, 1, 2));
    Ordine_fornitore o;
    ASSERT_TRUE(o.Apri());
    // The lines' file taken away from the folders.
    QStringList spostati;
    for (QDirIterator it(AreaDiLavoro::q(a.area.home), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString f = it.next();
        if (QFileInfo(f).fileName().compare(QStringLiteral("OFFFMOV.DBF"), Qt::CaseInsensitive) == 0 &&
            QFile::rename(f, f + QStringLiteral(".via")))
            spostati << f;
    }
    ASSERT_FALSE(spostati.isEmpty());
    const qsizetype prima = a.servizi.prompts.texts().size();
    EXPECT_TRUE(o.Carica_offerta(q5));
    EXPECT_GT(a.servizi.prompts.texts().size(), prima);
    EXPECT_EQ(o.record_preventivo, 0u);
    EXPECT_EQ(o.testata.offnum, 0);
    EXPECT_EQ(o.testata.mmcc, 0);
    EXPECT_EQ(o.Buffer().RecCount(), 0u);
    EXPECT_FALSE(e.offfor.LockedByAnyone(q5));
    for (const QString &f : spostati)
        QFile::rename(f + QStringLiteral(".via"), f);
}

// A supplier document's print: the report takes the workstation's margins
// (not the template's), and the amounts come without their leading blanks
// (blank for 0).
TEST(PreventiviFornitori, SupplierPrintTakesTheMarginsAndTrimmedAmounts)
{
    Ambiente_preventivi a;
    Sessione &s = Sessione_corrente();
    s.Margine_alto = QStringLiteral("7,5");
    s.Margine_sinistro = QStringLiteral("4");
    s.Margine_destro = QStringLiteral("5,25");
    s.Margine_basso = QStringLiteral("12,35");
    const QString cartella = s.Area_comune_2;
    QFile rtm(QDir(cartella).filePath(QStringLiteral("ORDPROVA.rtm")));
    ASSERT_TRUE(rtm.open(QIODevice::WriteOnly));
    rtm.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\" pipeline=\"PP_STAMPA\">"
              "<page width=\"210\" height=\"297\" orientation=\"portrait\" left=\"20\" top=\"20\" right=\"20\" "
              "bottom=\"20\"/>"
              "<band kind=\"title\" height=\"10\">"
              "<label name=\"LBS_TMER1\" x=\"0\" y=\"0\" w=\"50\" h=\"5\"><text>x</text></label>"
              "<label name=\"LBS_TSCO1\" x=\"60\" y=\"0\" w=\"50\" h=\"5\"><text>x</text></label>"
              "<label name=\"LBS_TOTGEN\" x=\"120\" y=\"0\" w=\"50\" h=\"5\"><text>x</text></label>"
              "</band></report>\n");
    rtm.close();
    QFile ini(QDir(cartella).filePath(QStringLiteral("ORDPROVA.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Modello]\r\nModulo=%1\r\nDevice=0\r\nDialogo=1\r\n").arg(rtm.fileName()).toUtf8());
    ini.close();
    double alto = 0, sinistro = 0, destro = 0, basso = 0;
    QString merce, sconto, totale;
    int stampe = 0;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &rep, const report::PageList &, const QString &) {
        const auto testo = [&rep](const char *nome) {
            const report::Element *el = rep.element(QString::fromLatin1(nome));
            return el ? el->text : QStringLiteral("<missing>");
        };
        alto = rep.layout().marginTop;
        sinistro = rep.layout().marginLeft;
        destro = rep.layout().marginRight;
        basso = rep.layout().marginBottom;
        merce = testo("LBS_TMER1");
        sconto = testo("LBS_TSCO1");
        totale = testo("LBS_TOTGEN");
        ++stampe;
        return true;
    });
    Ordine_fornitore o;
    ASSERT_TRUE(o.Apri());
    Modello_cliente m;
    m.modello = QStringLiteral("ORDPROVA");
    m.testata = QStringLiteral("ORDFOR");
    m.pipeline_testata = QStringLiteral("PP_ORDFOR");
    m.nome_pdf = QStringLiteral("prova.pdf");
    Totali_ordine t;
    t.riepilogo.usate = 1;
    t.riepilogo.righe[0].codice = QStringLiteral("22");
    t.riepilogo.righe[0].merce = 1234.5;
    t.tmer = 1234.5;
    t.tgen = 1506.09;
    Stampa_cliente st;
    Stampa_documento_fornitore(
        {.doc = o, .anagrafica = QStringLiteral("FORNITOR"), .pipeline_anagrafica = QStringLiteral("PP_FORNITOR")}, m,
        st, t, QString(), Data_preventivo);
    report::Report::setDeviceHook(vecchio);
    ASSERT_EQ(stampe, 1);
    EXPECT_DOUBLE_EQ(alto, 7.5);
    EXPECT_DOUBLE_EQ(sinistro, 4);
    EXPECT_DOUBLE_EQ(destro, 5.25);
    EXPECT_DOUBLE_EQ(basso, 12.35);
    EXPECT_EQ(merce, QStringLiteral("1.234,50"));
    EXPECT_EQ(sconto, QString());
    EXPECT_EQ(totale, QStringLiteral("1.506,09"));
}

// The code of new saved notes: per kind up to 99, then plain numbers over
// every code up to 999, then none (nothing saved, no message).
TEST(NotePreventivi, CodesOfSavedNotes)
{
    struct Caso
    {
        const char *nome;
        std::vector<const char *> codici;
        QChar tipo;
        QString atteso;
    };
    const std::vector<Caso> casi = {
        {"none yet", {}, u'T', QStringLiteral("T1")},
        {"head 1 to 5", {"T1", "T2", "T3", "T4", "T5", "P1"}, u'T', QStringLiteral("T6")},
        {"per kind", {"T1", "T2", "P1"}, u'P', QStringLiteral("P2")},
        {"lower case, gaps", {"t7", "T2"}, u'T', QStringLiteral("T8")},
        {"kind exhausted", {"T99", "12", "P3"}, u'T', QStringLiteral("13")},
        {"all exhausted", {"T99", "999"}, u'T', QString()},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        AreaDiLavoro area;
        Tabella offfdes;
        apriTabella(offfdes, QStringLiteral("OFFFDES"));
        for (const char *codice : c.codici)
            aggiungi(offfdes, {{"CODICE", QString::fromLatin1(codice)}, {"TIPO", QStringLiteral("T")}});
        EXPECT_EQ(Codice_note_preventivo(offfdes, c.tipo), c.atteso);
    }
}

// Saving after Yes appends the next code with the lines as typed; No, or
// three blank lines, saves nothing.
TEST(NotePreventivi, SavedAfterTheQuestionOnly)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella offfdes;
    apriTabella(offfdes, QStringLiteral("OFFFDES"));
    aggiungi(offfdes, {{"CODICE", QStringLiteral("P4")}, {"TIPO", QStringLiteral("P")}});
    const Righe_note righe = {QStringLiteral("Franco magazzino"), QString(), QStringLiteral("  a 30 gg")};
    servizi.prompts.answers = {7};
    EXPECT_FALSE(Salva_note_preventivo(false, righe));
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nNOTE DI CODA\n\nFranco magazzino\n  a 30 gg\n\nConfermi il "
                             "salvataggio delle note per un successivo riutilizzo ?"));
    EXPECT_FALSE(Salva_note_preventivo(false, {QStringLiteral(" "), QString(), QString()}));
    offfdes.Refresh();
    EXPECT_EQ(offfdes.RecCount(), 1u);

    servizi.prompts.answers = {6};
    EXPECT_TRUE(Salva_note_preventivo(false, righe));
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("Salvataggio Effettuato."));
    offfdes.Refresh();
    ASSERT_EQ(offfdes.RecCount(), 2u);
    offfdes.Go(2);
    EXPECT_EQ(offfdes.GetTrimString("CODICE"), QStringLiteral("P5"));
    EXPECT_EQ(offfdes.GetTrimString("TIPO"), QStringLiteral("P"));
    EXPECT_EQ(offfdes.GetTrimString("DESC1"), QStringLiteral("Franco magazzino"));
    EXPECT_EQ(offfdes.GetString("DESC3").left(9), QStringLiteral("  a 30 gg"));
    EXPECT_FALSE(offfdes.LockedByAnyone());
}

// The quote button: the list on the supplier's quotes to be confirmed (on
// every supplier's without one), the question when the order has lines.
TEST(PreventiviFornitori, QuoteChoiceListsQuotesToConfirm)
{
    Ambiente_preventivi a;
    Dati_preventivi &e = a.e;
    aggiungi(e.fornitor, {{"MMCC", 3}, {"SSSS", 1}});
    const uint32_t q5 = e.testata(5, QDate(2025, 1, 2));
    aggiungi(e.offfor,
             {{"NUMERO", 1}, {"DATA", QDate(2025, 1, 2)}, {"MMCC", 2}, {"SSSS", 5}, {"STATO", QStringLiteral("C")}});
    const uint32_t q3 = aggiungi(
        e.offfor,
        {{"NUMERO", 2}, {"DATA", QDate(2025, 1, 2)}, {"MMCC", 3}, {"SSSS", 1}, {"STATO", QStringLiteral("D")}});
    aggiungi(e.offfor,
             {{"NUMERO", 3}, {"DATA", QDate(2025, 1, 2)}, {"MMCC", 3}, {"SSSS", 1}, {"STATO", QStringLiteral("S")}});
    struct Visto
    {
        int ordine = 0;
        QString sql;
        std::set<uint32_t> righe;
    } visto;
    uint32_t scelta = 0;
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviFornitori] = [&](Parametri_lista_documenti &p) {
        visto = {p.ordine, p.condizione_sql, {}};
        for (p.testate->GoTop(); !p.testate->Eof(); p.testate->Skip(1))
            visto.righe.insert(p.testate->RecNo());
        if (scelta > 0)
            p.testate->Go(scelta);
        return int(scelta);
    };
    Ordine_fornitore o;
    ASSERT_TRUE(o.Apri());

    // No supplier: every quote to be confirmed; Esc changes nothing. Codes
    // typed that find no supplier count as none.
    for (const int codice : {0, 7}) {
        SCOPED_TRACE(codice);
        o.testata.mmcc = codice;
        o.testata.ssss = codice;
        visto = {};
        EXPECT_FALSE(Scegli_offerta(o));
        EXPECT_EQ(visto.ordine, 3);
        EXPECT_EQ(visto.sql, QStringLiteral("(UPPER(A.STATO)='D')"));
        EXPECT_EQ(visto.righe, (std::set<uint32_t>{q5, q3}));
    }

    // Supplier 2/5 and a line typed: the question; No keeps the order.
    o.testata.mmcc = 2;
    o.testata.ssss = 5;
    Riga_ordine_fornitore r;
    r.articolo = QStringLiteral("A3");
    r.qtaord = 1;
    ASSERT_TRUE(o.Aggiungi_riga(r));
    scelta = q5;
    a.servizi.prompts.answers = {7};
    EXPECT_FALSE(Scegli_offerta(o));
    EXPECT_EQ(visto.ordine, 2);
    EXPECT_TRUE(visto.sql.isEmpty());
    EXPECT_EQ(visto.righe, (std::set<uint32_t>{q5}));
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Verranno eliminati gli articoli già caricati nel corpo dell'Ordine. "
                             "Confermi ?"));
    EXPECT_EQ(o.Buffer().RecCount(), 1u);
    EXPECT_EQ(o.record_preventivo, 0u);
    a.servizi.prompts.answers = {6};
    EXPECT_TRUE(Scegli_offerta(o));
    EXPECT_EQ(o.record_preventivo, q5);
    EXPECT_EQ(o.testata.offnum, 5);
    EXPECT_EQ(o.Buffer().RecCount(), 0u); // quote 5 has no lines
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviFornitori] = nullptr;
}

// The two steps of the pick-up are told and run under the hourglass; input
// typed while the quote's lines are copied is taken off the queue.
TEST(PreventiviFornitori, QuotePickUpToldUnderTheHourglassDroppingInput)
{
    Ambiente_preventivi a;
    Dati_preventivi &e = a.e;
    aggiungi(e.fornitor, {{"MMCC", 2}, {"SSSS", 5}});
    const uint32_t q5 = e.testata(5, QDate(2025, 1, 2));
    for (const char *codice : {"A1", "A2"})
        aggiungi(e.offfmov, {{"NUMERO", 5},
                             {"DATA", QDate(2025, 1, 2)},
                             {"TIPO", QStringLiteral("A")},
                             {"ARTICOLO", QString::fromLatin1(codice)},
                             {"QTA", 2}});
    QStringList passi;
    std::vector<bool> clessidre;
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviFornitori] = [&](Parametri_lista_documenti &p) {
        clessidre.push_back(QGuiApplication::overrideCursor() != nullptr);
        p.testate->Go(q5);
        return int(q5);
    };
    QWidget form;
    auto *campo = new QLineEdit(&form);
    showActive(&form);
    queueKey(campo, Qt::Key_5, QStringLiteral("5"));
    Ordine_fornitore o;
    ASSERT_TRUE(o.Apri());
    EXPECT_TRUE(Scegli_offerta(o, [&](const QString &testo) {
        passi << testo;
        const QCursor *c = QGuiApplication::overrideCursor();
        clessidre.push_back(c && c->shape() == Qt::WaitCursor);
    }));
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviFornitori] = nullptr;
    EXPECT_EQ(passi, (QStringList{QStringLiteral(" Verifica Preventivi in corso ..."), QString(),
                                  QStringLiteral(" Caricamento Preventivo in corso ..."), QString()}));
    // Told under the hourglass; the list without it.
    EXPECT_EQ(clessidre, (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(o.Buffer().RecCount(), 2u);
    pump();
    EXPECT_TRUE(campo->text().isEmpty());
}

// " Gestione Schede Officina" driven as the user does: the causal proposed,
// the customer typed with his vehicles, the vehicle page, the mechanic,
// lines typed into DBG_OFF and priced by the customer's conditions, labour
// times typed into DBG_ORE with their total, F10; the stored OFFICINA,
// OFFMOV and OFFTEMPO records, the articles' workshop commitment, the
// OFFICINA.TXT line and the printed PDF read back. A stored sheet loaded,
// changed and deleted; one held by another workstation shown read-only; an
// invoiced one protected. Figures worked out by hand.

#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/officina/scheda_lavoro.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/riepilogo_totali_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "workshop/u_gesoff.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "platform/ui/scripted_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate Data_scheda(2025, 3, 10);
const QDate Data_vecchia(2025, 3, 1);

// The labour grid's footer under the field's column, as painted.
QString piedeOre(TFM_GESOFF *f, const char *campo)
{
    return f->DBG_ORE->footerText(f->DBG_ORE->gridModel()->columnIndex(QString::fromLatin1(campo)));
}

// LAVORAZION at 20, the labour code MANOD; VAT 22; the job-sheet causal
// (the only one of kind "T", printing on the model OFFICINA); payment terms;
// the customer CAFFÈ ROSSI 1/7 with his condition on A1 (15,00 less 10 %);
// A1 listed at 20,00 (cost 8,00) and committed 3 by sheet 7; MANOD priced
// 40,00; the mechanics ROSSI MARCO and VERDI LUCA; sheet 7 of 01.03.2025 on
// the customer's HONDA ZDM1234 with A1 x 3 and one hour.
struct Dati_gesoff
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, tab_iva, causali, condpag, clienti, condvend, articoli, artvar, meccani, officina, offmov,
        offtempo;
    uint32_t causale = 0, a1 = 0, sette = 0;

    Dati_gesoff()
    {
        for (auto [t, nome] : {std::pair{&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&causali, "CAUSAMAG"},
                               {&condpag, "CONDPAG"},
                               {&clienti, "CLIENTI"},
                               {&condvend, "CONDVEND"},
                               {&articoli, "ARTICOLI"},
                               {&artvar, "ARTVAR"},
                               {&meccani, "MECCANI"},
                               {&officina, "OFFICINA"},
                               {&offmov, "OFFMOV"},
                               {&offtempo, "OFFTEMPO"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(tab_mag,
                 {{"LAVORAZION", 20}, {"MANODOPERA", QStringLiteral("MANOD|")}, {"ATTESCMOV", QStringLiteral("Z")}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        causale = aggiungi(causali, {{"DESC", QStringLiteral("SCHEDA OFFICINA")},
                                     {"TIPO", QStringLiteral("T")},
                                     {"SCONTIGRUP", QStringLiteral("S")},
                                     {"MODULO", QStringLiteral("OFFICINA")}});
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}, {"TIPO1", 1}});
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 7},
                           {"RAG_SOC", QStringLiteral("CAFFÈ ROSSI")},
                           {"COD_PARTIV", QStringLiteral("01234567897")},
                           {"COD_PAG", 1},
                           {"LISTINO", 1}});
        aggiungi(condvend,
                 {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A1")}, {"PREZZO", 15}, {"SCONTO1", 10}});
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("FILTRO OLIO")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"PREZZO_1", 20},
                                 {"COSTO_ULT", 8},
                                 {"IMPE_PROD", 3}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("MANOD")},
                          {"DESC", QStringLiteral("MANODOPERA")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"PREZZO", 40},
                          {"TIPOCODICE", 1},
                          {"TIPOINP", 0}});
        aggiungi(meccani, {{"NOMINATIVO", QStringLiteral("ROSSI MARCO")}});
        aggiungi(meccani, {{"NOMINATIVO", QStringLiteral("VERDI LUCA")}});
        sette = aggiungi(officina, {{"NUMERO", 7},
                                    {"DATA", Data_vecchia},
                                    {"CODCAUSA", double(causale)},
                                    {"MMCC", 1},
                                    {"SSSS", 7},
                                    {"STATO", QStringLiteral("A")},
                                    {"PAGAMENTO", 1},
                                    {"LISTINO", 1},
                                    {"DATACAR", Data_vecchia},
                                    {"ORACAR", QStringLiteral("08:30")},
                                    {"TELAIO", QStringLiteral("ZDM1234")},
                                    {"MARCA", QStringLiteral("HONDA")},
                                    {"MODELLO", QStringLiteral("SH 125")},
                                    {"TARGA", QStringLiteral("AB123CD")},
                                    {"T_LAV", QStringLiteral("T")},
                                    {"MECCANICO", 1}});
        aggiungi(offmov, {{"NUMERO", 7},
                          {"DATA", Data_vecchia},
                          {"CODCAUSA", double(causale)},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("A1")},
                          {"DESC", QStringLiteral("FILTRO OLIO")},
                          {"IVA", QStringLiteral("22")},
                          {"QTA", 3},
                          {"PREZZO", 12},
                          {"IMPORTO", 36}});
        aggiungi(offtempo, {{"NUMERO", 7}, {"DATA", Data_vecchia}, {"MECCANICO", 1}, {"ORE", 1}});
        for (Tabella *t : {&tab_mag, &articoli, &officina})
            t->Unlock(0);
    }

    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
    // The live records of t whose NUMERO is numero.
    std::vector<uint32_t> record(Tabella &t, int numero)
    {
        std::vector<uint32_t> r;
        t.Refresh();
        for (uint32_t i = 1; i <= t.RecCount(); ++i) {
            t.Go(i);
            if (!t.IsDeleted() && t.GetLong("NUMERO") == numero)
                r.push_back(i);
        }
        return r;
    }
};

class GestioneSchedeOfficina : public ::testing::Test
{
protected:
    void SetUp() override
    {
        e = std::make_unique<Dati_gesoff>();
        ASSERT_TRUE(m_pdf.isValid() && m_txt.isValid());
        m_stampe = std::make_unique<Stampe_pdf>(m_pdf.path());
        ASSERT_TRUE(Modello_stampa(QStringLiteral("OFFICINA"), QStringLiteral("SCHEDA_OFFICINA.rtm")));
        // OFFICINA.TXT goes into its own folder.
        QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESOFF.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[AREA]\r\nAREA=" + m_txt.path() + "\r\n").toUtf8());
        ini.close();
        ui::openForm(FM_GESOFF);
        ASSERT_NE(FM_GESOFF, nullptr);
        f = FM_GESOFF;
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_GESOFF) {
            FM_GESOFF->Domanda_uscita_attiva = false;
            FM_GESOFF->close();
            pump();
        }
        m_stampe.reset();
        e.reset();
    }

    void campo(QWidget *w, const QString &testo) { enterField(w, testo); }
    // The user clicks the tab of a page.
    void scheda(QWidget *pagina)
    {
        f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(pagina));
        pump();
    }
    // A cell of a grid written as the editor would (its check runs).
    static bool cella(ui::WorkGrid *g, const char *prefisso, int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = g->model();
        const int c = g->columnByName(QString::fromLatin1(prefisso) + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    bool riga(int r, const char *colonna, const QString &valore)
    {
        return cella(f->DBG_ORD, "DBG_OFF", r, colonna, valore);
    }
    bool tempo(int r, const char *colonna, const QString &valore)
    {
        return cella(f->DBG_ORE, "DBG_ORE", r, colonna, valore);
    }
    static int nuova(ui::WorkGrid *g)
    {
        g->setFocus();
        g->appendRow();
        pump();
        return g->rowCount() - 1;
    }
    QString ultimo() const
    {
        const QStringList t = e->servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // The rows of the totals window F8 opens, as the user sees them: label
    // -> "amount|sign", and the labels in order.
    struct Righe_totali : QMap<QString, QString>
    {
        QStringList etichette;
    };
    Righe_totali righe_totali() const
    {
        Righe_totali r;
        for (const QString &riga : Righe_finestra_totali([this] { press(f->ED_SIGLA, Qt::Key_F8); })) {
            const QStringList c = riga.split(u'\t');
            r.etichette << c.value(0);
            if (!c.value(0).isEmpty())
                r.insert(c.value(0), c.value(1).trimmed() + u'|' + c.value(2));
        }
        return r;
    }
    // Sheet 7 typed by number and date.
    void carica_sette()
    {
        f->ME_DATA->setDate(Data_vecchia);
        campo(f->AE_NUMERO, QStringLiteral("7"));
    }

    std::unique_ptr<Dati_gesoff> e;
    TFM_GESOFF *f = nullptr;
    QTemporaryDir m_pdf, m_txt;
    std::unique_ptr<Stampe_pdf> m_stampe;
};

} // namespace

TEST_F(GestioneSchedeOfficina, NewSheetTypedSavedAndReadBack)
{
    Dati_gesoff &d = *e;
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Schede Officina"));
    // The one job-sheet causal is proposed; the next free number shown.
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("SCHEDA OFFICINA"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Scheda disponibile : 21"));
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("Aperta"));
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    // No workshop receipt causal: no receipt button.
    EXPECT_FALSE(f->TB_RICEVUTA->isVisible());

    f->ME_DATA->setDate(Data_scheda);
    campo(f->ED_SIGLA, QStringLiteral("ab"));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI"));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
    // The customer's vehicles come from his sheets.
    EXPECT_EQ(f->Scheda().Telai().RecCount(), 1u);
    campo(f->AE_MECCANICO, QStringLiteral("2"));
    EXPECT_EQ(f->LB_D_MECCANICO->text(), QStringLiteral("VERDI LUCA"));

    scheda(f->dxTS_SCHEDA);
    // A frame typed in lower case is not the customer's; as stored it is.
    campo(f->ED_TELAIO, QStringLiteral("zdm1234"));
    EXPECT_TRUE(f->ED_MARCA->text().isEmpty());
    campo(f->ED_TELAIO, QStringLiteral("ZDM1234"));
    EXPECT_EQ(f->ED_MARCA->text(), QStringLiteral("HONDA"));
    EXPECT_EQ(f->ED_TARGA->text(), QStringLiteral("AB123CD"));
    campo(f->AE_KM, QStringLiteral("12500"));
    f->CB_T_LAV->setCurrentIndex(3);       // "R - Riparazione"
    f->RB_LAVORI[0][0]->setChecked(true);  // Olio: S
    f->RB_LAVORI[14][2]->setChecked(true); // Altro: R
    f->CK_DOC_LIB->setChecked(true);
    scheda(f->dxTS_ALTRI);
    f->ED_INCONVE[0]->setText(QStringLiteral("PERDITA OLIO"));

    // Lines: A1 x 2 at the condition's 15,00 less 10 % = 27,00; MANOD
    // 1,5 x 40,00 = 60,00 charges with 1,5 hours.
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuova(f->DBG_ORD);
    // A code not found opens the articles list on it; closed without a
    // choice, the cell is refused.
    QString cercato;
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &p) {
        cercato = p.codice;
        return 0;
    };
    EXPECT_FALSE(riga(r, "ARTICOLO", QStringLiteral("ZZ")));
    Ganci_lib().liste.articoli = {};
    EXPECT_EQ(cercato, QStringLiteral("ZZ"));
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("a1")));
    EXPECT_FALSE(riga(r, "QTA", QStringLiteral("-1")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
    ASSERT_TRUE(riga(r, "QTA", QStringLiteral("2")));
    EXPECT_FALSE(riga(r, "UM", QStringLiteral("SM")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce"));
    r = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(r, "TIPO", QStringLiteral("V")));
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("MANOD")));
    ASSERT_TRUE(riga(r, "QTA", QStringLiteral("1,5")));
    ASSERT_TRUE(riga(r, "ORE", QStringLiteral("1,5")));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("27,00"));
    EXPECT_EQ(f->LB_D_VSPESE->text(), QStringLiteral("60,00"));

    // Labour times: 1 h 40 and 0 h 30 make 2 h 10, 130 minutes; 24 hours
    // and 60 minutes are refused.
    scheda(f->dxTS_TEMPI);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_TEMPI);
    int t = nuova(f->DBG_ORE);
    ASSERT_TRUE(tempo(t, "MECCANICO", QStringLiteral("1")));
    ASSERT_TRUE(tempo(t, "DATA", QStringLiteral("10.03.2025")));
    EXPECT_FALSE(tempo(t, "ORE", QStringLiteral("24")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Ore possibili da 1 a 23."));
    ASSERT_TRUE(tempo(t, "ORE", QStringLiteral("1")));
    EXPECT_FALSE(tempo(t, "MINUTI", QStringLiteral("60")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Minuti possibili da 1 a 59."));
    ASSERT_TRUE(tempo(t, "MINUTI", QStringLiteral("40")));
    t = nuova(f->DBG_ORE);
    ASSERT_TRUE(tempo(t, "MECCANICO", QStringLiteral("2")));
    ASSERT_TRUE(tempo(t, "DATA", QStringLiteral("11.03.2025")));
    ASSERT_TRUE(tempo(t, "MINUTI", QStringLiteral("30")));
    EXPECT_EQ(piedeOre(f, "ORE"), QStringLiteral("2"));
    EXPECT_EQ(piedeOre(f, "MINUTI"), QStringLiteral("10"));
    EXPECT_EQ(piedeOre(f, "NOMINATIVO"), QStringLiteral("Totale minuti lavorati : 130"));
    EXPECT_EQ(f->DBG_ORE->footerColor(f->DBG_ORE->gridModel()->columnIndex(QStringLiteral("ORE"))),
              QColor(192, 220, 192));

    // Back to the header for F10.
    press(f->DBG_ORE, Qt::Key_F2);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->TS_DATI);
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Scheda disponibile : 22"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Scheda n° 21 del 10.03.2025 registrata"));

    const auto sheets = d.record(d.officina, 21);
    ASSERT_EQ(sheets.size(), 1u);
    Tabella &o = d.officina;
    o.Go(sheets[0]);
    EXPECT_EQ(o.GetDate("DATA"), Data_scheda);
    EXPECT_EQ(o.GetInteger("CODCAUSA"), int(d.causale));
    EXPECT_EQ(o.GetInteger("MMCC"), 1);
    EXPECT_EQ(o.GetInteger("SSSS"), 7);
    EXPECT_EQ(o.GetTrimString("SIGLA"), QStringLiteral("AB"));
    EXPECT_EQ(o.GetTrimString("STATO"), QStringLiteral("A"));
    EXPECT_EQ(o.GetTrimString("TELAIO"), QStringLiteral("ZDM1234"));
    EXPECT_EQ(o.GetTrimString("MARCA"), QStringLiteral("HONDA"));
    EXPECT_EQ(o.GetInteger("KM"), 12500);
    EXPECT_EQ(o.GetTrimString("T_LAV"), QStringLiteral("R"));
    EXPECT_EQ(o.GetTrimString("DOC_LIB"), QStringLiteral("X"));
    EXPECT_EQ(o.GetTrimString("INCONVE1"), QStringLiteral("PERDITA OLIO"));
    const QString lavori = o.GetString("LAVORI");
    EXPECT_EQ(lavori.left(3), QStringLiteral("S  "));
    EXPECT_EQ(lavori.mid(42, 3), QStringLiteral("  R"));
    EXPECT_EQ(o.GetInteger("MECCANICO"), 2);
    EXPECT_EQ(o.GetInteger("PAGAMENTO"), 1);
    EXPECT_DOUBLE_EQ(o.GetDouble("TIMP"), 87);
    EXPECT_DOUBLE_EQ(o.GetDouble("TMD"), 60);
    EXPECT_DOUBLE_EQ(o.GetDouble("TORELAV"), 1.5);
    EXPECT_EQ(o.GetInteger("TOREMAN"), 2);
    EXPECT_EQ(o.GetInteger("TMINMAN"), 10);
    EXPECT_EQ(d.valore(d.tab_mag, 1, "LAVORAZION"), 21);

    const auto righe = d.record(d.offmov, 21);
    ASSERT_EQ(righe.size(), 2u);
    Tabella &m = d.offmov;
    m.Go(righe[0]);
    EXPECT_EQ(m.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(m.GetDouble("PREZZO"), 15);
    EXPECT_DOUBLE_EQ(m.GetDouble("SCONTO1"), 10);
    EXPECT_DOUBLE_EQ(m.GetDouble("IMPORTO"), 27);
    m.Go(righe[1]);
    EXPECT_EQ(m.GetTrimString("ARTICOLO"), QStringLiteral("MANOD"));
    EXPECT_DOUBLE_EQ(m.GetDouble("IMPORTO"), 60);
    EXPECT_DOUBLE_EQ(m.GetDouble("ORE"), 1.5);
    const auto tempi = d.record(d.offtempo, 21);
    ASSERT_EQ(tempi.size(), 2u);
    d.offtempo.Go(tempi[0]);
    EXPECT_EQ(d.offtempo.GetInteger("MECCANICO"), 1);
    EXPECT_EQ(d.offtempo.GetDate("DATA"), Data_scheda);
    EXPECT_EQ(d.offtempo.GetInteger("ORE"), 1);
    EXPECT_EQ(d.offtempo.GetInteger("MINUTI"), 40);
    // A1 committed 3 by sheet 7 and 2 by the new one.
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "IMPE_PROD"), 5);

    // The attendance line: number, yyyymmdd, account, name, "1", 8 blanks.
    QFile txt(QDir(m_txt.path()).filePath(QStringLiteral("OFFICINA.TXT")));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    QByteArray atteso = "000021202503100001000"
                        "7CAFF\xC8 ROSSI";
    atteso = atteso.leftJustified(52, ' ') + "1" + QByteArray(8, ' ') + "\r\n";
    EXPECT_EQ(txt.readAll(), atteso);

    // Printed at once on the causal's model.
    ASSERT_EQ(m_stampe->testi.size(), 1);
    const QString pdf = m_stampe->testi[0];
    EXPECT_TRUE(pdf.contains(QStringLiteral("SCHEDA OFFICINA N. 21 DEL 10/03/2025")) ||
                pdf.contains(QStringLiteral("SCHEDA OFFICINA N. 21 DEL 10.03.2025")))
        << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("CAFFÈ ROSSI")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("PERDITA OLIO")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("RIMESSA DIRETTA"))); // LBS_TIPOPAG
    EXPECT_TRUE(pdf.contains(QStringLiteral("27,00")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("60,00")));
}

// The save's refusals in their order: no customer, another one typed, the
// vehicle, a typed mechanic never taken, the firm's own check of the option file, a labour
// row before the sheet's date; nothing is written.
TEST_F(GestioneSchedeOfficina, RefusedSaveWritesNothing)
{
    Dati_gesoff &d = *e;
    f->ME_DATA->setDate(Data_scheda);
    f->AE_MECCANICO->setValue(99);
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il cliente"));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    // Another customer typed over the one taken, never taken itself.
    f->AE_SSSS->setValue(8);
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Cliente errato"));
    // Emptied over the one taken: the missing customer is named first.
    f->AE_SSSS->setValue(0);
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il cliente"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Inserire il Telaio del Cliente o il Telaio Interno"));
    scheda(f->dxTS_SCHEDA);
    campo(f->ED_TELAIO, QStringLiteral("ZDM1234"));
    f->CB_T_LAV->setCurrentIndex(1);
    scheda(f->TS_DATI);
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Meccanico errato"));
    f->AE_MECCANICO->setValue(0);
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESOFF.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[CONTROLLI]\r\nED_SIGLA=EMPTY(\"<ED_SIGLA>\")||Inserire la sigla dell'accettatore\r\n");
    ini.close();
    scheda(f->TS_DATI);
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_TRUE(ultimo().endsWith(QStringLiteral("Inserire la sigla dell'accettatore"))) << ultimo().toStdString();
    EXPECT_TRUE(d.record(d.officina, 21).empty());
    campo(f->ED_SIGLA, QStringLiteral("RM"));
    scheda(f->dxTS_TEMPI);
    const int t = nuova(f->DBG_ORE);
    ASSERT_TRUE(tempo(t, "MECCANICO", QStringLiteral("1")));
    ASSERT_TRUE(tempo(t, "DATA", QStringLiteral("01.03.2025")));
    ASSERT_TRUE(tempo(t, "ORE", QStringLiteral("2")));
    press(f->DBG_ORE, Qt::Key_F2);
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Data manodopera minore della data Scheda, alla Riga N° 1"));
    EXPECT_TRUE(d.record(d.officina, 21).empty());
    EXPECT_EQ(d.valore(d.tab_mag, 1, "LAVORAZION"), 20);
    // The sheet stays on screen as typed.
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZDM1234"));
    EXPECT_EQ(f->DBG_ORE->rowCount(), 1);
}

// Sheet 7 loaded by number and date: its lines, times and totals; changed
// (a line's quantity, the mechanic) and saved: the commitment moves by the
// difference; loaded again and deleted: its records go, its commitment too.
TEST_F(GestioneSchedeOfficina, StoredSheetLoadedChangedAndDeleted)
{
    Dati_gesoff &d = *e;
    carica_sette();
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Scheda n° 7 del 01.03.2025"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI"));
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZDM1234"));
    EXPECT_EQ(f->LB_D_MECCANICO->text(), QStringLiteral("ROSSI MARCO"));
    EXPECT_EQ(f->CB_T_LAV->currentIndex(), 1);
    EXPECT_FALSE(f->AE_NUMERO->isEnabled());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_EQ(f->DBG_ORD->rowCount(), 1);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("36,00"));
    EXPECT_EQ(piedeOre(f, "ORE"), QStringLiteral("1"));
    // The line's panel: the article, its workshop commitment (3 by this sheet).
    f->DBG_ORD->goToRow(0, 1);
    pump();
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("LB_D_DESCRIZIONE"))->text(), QStringLiteral("FILTRO OLIO"));
    EXPECT_EQ(f->LB_D_IMPE_PROD->text().trimmed(), QStringLiteral("3"));

    scheda(f->TS_CORPO);
    ASSERT_TRUE(riga(0, "QTA", QStringLiteral("5")));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("60,00"));
    press(f->DBG_ORD, Qt::Key_F2);
    campo(f->AE_MECCANICO, QStringLiteral("2"));
    // A changed sheet asks before its reprint.
    e->servizi.prompts.answers.push_back(ui::IDNO);
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(ultimo(), QStringLiteral("Si vuole ristampare la Scheda ?"));
    EXPECT_TRUE(m_stampe->testi.isEmpty());
    EXPECT_EQ(d.valore(d.officina, d.sette, "MECCANICO"), 2);
    const auto righe = d.record(d.offmov, 7);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_DOUBLE_EQ(d.valore(d.offmov, righe[0], "QTA"), 5);
    EXPECT_DOUBLE_EQ(d.valore(d.offmov, righe[0], "IMPORTO"), 60);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "IMPE_PROD"), 5);
    // An edited sheet adds no attendance line.
    EXPECT_FALSE(QFile::exists(QDir(m_txt.path()).filePath(QStringLiteral("OFFICINA.TXT"))));

    carica_sette();
    ASSERT_TRUE(f->Caricato);
    e->servizi.prompts.answers.push_back(ui::IDYES);
    press(f->ED_SIGLA, Qt::Key_F3);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_TRUE(d.record(d.officina, 7).empty());
    EXPECT_TRUE(d.record(d.offmov, 7).empty());
    EXPECT_TRUE(d.record(d.offtempo, 7).empty());
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "IMPE_PROD"), 0);
}

// F10 saves from every page, the line grid and the labour grid at rest
// included: sheet 7's line changed to a new quantity (A1 at 12,00) on the
// detail page, then F10 pressed on the page of the case; the stored line
// read back and the form cleared onto a new sheet.
TEST_F(GestioneSchedeOfficina, F10SavesFromEveryPage)
{
    Dati_gesoff &d = *e;
    struct Caso
    {
        const char *pagina;
        QWidget *TFM_GESOFF::*pagina_form;
        std::function<QWidget *(TFM_GESOFF &)> fuoco;
        int qta;
        double importo;
    };
    const Caso casi[] = {
        {"dettaglio", nullptr, [](TFM_GESOFF &m) { return static_cast<QWidget *>(m.DBG_ORD); }, 4, 48},
        {"tempi", &TFM_GESOFF::dxTS_TEMPI, [](TFM_GESOFF &m) { return static_cast<QWidget *>(m.DBG_ORE); }, 2, 24},
        {"dati scheda", &TFM_GESOFF::dxTS_SCHEDA, [](TFM_GESOFF &m) { return static_cast<QWidget *>(m.AE_KM); }, 6, 72},
        {"altri dati", &TFM_GESOFF::dxTS_ALTRI, [](TFM_GESOFF &m) { return static_cast<QWidget *>(m.ED_INCONVE[0]); },
         1, 12},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.pagina);
        carica_sette();
        ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
        scheda(f->TS_CORPO);
        ASSERT_TRUE(f->Nel_corpo());
        // The grid pages keep only " Uscita" in the toolbar.
        EXPECT_FALSE(f->TB_CONF->isVisible());
        EXPECT_FALSE(f->TB_PULIZIA->isVisible());
        EXPECT_TRUE(f->TB_EXIT->isVisible());
        ASSERT_TRUE(riga(0, "QTA", QString::number(c.qta)));
        if (c.pagina_form)
            scheda(f->*c.pagina_form);
        QWidget *w = c.fuoco(*f);
        w->setFocus();
        pump();
        // The changed sheet's reprint refused.
        e->servizi.prompts.answers.push_back(ui::IDNO);
        press(w, Qt::Key_F10);
        ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
        EXPECT_EQ(ultimo(), QStringLiteral("Si vuole ristampare la Scheda ?"));
        EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->TS_DATI);
        EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Scheda disponibile : 21"));
        const auto righe = d.record(d.offmov, 7);
        ASSERT_EQ(righe.size(), 1u);
        EXPECT_DOUBLE_EQ(d.valore(d.offmov, righe[0], "QTA"), c.qta);
        EXPECT_DOUBLE_EQ(d.valore(d.offmov, righe[0], "IMPORTO"), c.importo);
        // The workshop commitment follows the stored quantity.
        EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "IMPE_PROD"), c.qta);
    }
}

// A sheet another workstation holds shows read-only and saves nothing; an
// invoiced one keeps its lines and offers no deletion.
TEST_F(GestioneSchedeOfficina, HeldAndInvoicedSheetsAreProtected)
{
    Dati_gesoff &d = *e;
    {
        // The other workstation: its own opening of OFFICINA, the record locked.
        Tabella altra;
        apriTabella(altra, QStringLiteral("OFFICINA"));
        ASSERT_TRUE(altra.Rlock(d.sette));
        carica_sette();
        ASSERT_TRUE(f->Caricato);
        EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" NON MODIFICABILE - Scheda n° 7 del 01.03.2025"));
        EXPECT_FALSE(f->PN_CLIENTE->isEnabled());
        campo(f->ED_SIGLA, QStringLiteral("XY"));
        press(f->ED_SIGLA, Qt::Key_F10);
        EXPECT_TRUE(f->Caricato);
        EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE ! NON MODIFICABILE"))) << ultimo().toStdString();
        d.officina.Refresh();
        d.officina.Go(d.sette);
        EXPECT_TRUE(d.officina.GetTrimString("SIGLA").isEmpty());
        altra.Unlock(0);
    }
    f->Domanda_uscita_attiva = false;
    press(f->ED_SIGLA, Qt::Key_F4);

    modifica(d.officina, d.sette, {{"STATO", QStringLiteral("F")}, {"NUMDOC", 55}, {"DATADOC", Data_scheda}});
    d.officina.Unlock(0);
    carica_sette();
    ASSERT_TRUE(f->Caricato);
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nScheda già Contabilizzata.")));
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("Fatturata"));
    EXPECT_EQ(f->PN_D_NUMDOC->text(), QStringLiteral("55"));
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_FALSE(f->PN_CLIENTE->isEnabled());
    EXPECT_TRUE(f->AE_MECCANICO->isEnabled());
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" NON MODIFICABILE - Scheda n° 7 del 01.03.2025"));
    // Only sigla, mechanic and times are saved.
    campo(f->ED_SIGLA, QStringLiteral("zz"));
    campo(f->AE_MECCANICO, QStringLiteral("2"));
    e->servizi.prompts.answers.push_back(ui::IDNO);
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    d.officina.Refresh();
    d.officina.Go(d.sette);
    EXPECT_EQ(d.officina.GetTrimString("SIGLA"), QStringLiteral("ZZ"));
    EXPECT_EQ(d.officina.GetInteger("MECCANICO"), 2);
    EXPECT_EQ(d.officina.GetTrimString("STATO"), QStringLiteral("F"));
    EXPECT_EQ(d.record(d.offmov, 7).size(), 1u);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "IMPE_PROD"), 3);
}

// The causal's price lock: with "C" every article but those coded "OF ..."
// is locked, with "S" every one whose supplier code is not ".."; a locked
// line takes no edit and no price lists.
TEST_F(GestioneSchedeOfficina, CausalPriceLockKeepsArticleLinesAsPriced)
{
    Dati_gesoff &d = *e;
    aggiungi(d.articoli, {{"CODICE", QStringLiteral("OF 1")},
                          {"DESC", QStringLiteral("OLIO OFFICINA")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"PREZZO_1", 5}});
    const auto regola = [&](const char *r) {
        d.causali.Go(d.causale);
        ASSERT_TRUE(d.causali.Rlock(d.causale));
        d.causali.ReplaceString("AGG_PRE2", QString::fromLatin1(r));
        d.causali.Commit();
        d.causali.Unlock(d.causale);
    };
    regola("C");
    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI"));
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    Tabella &b = f->Scheda().Buffer();
    int r = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("a1")));
    b.Go(uint32_t(r + 1));
    EXPECT_EQ(b.GetInteger("BLOCCA"), 1);
    EXPECT_FALSE(riga(r, "QTA", QStringLiteral("2")));
    EXPECT_FALSE(riga(r, "PREZZO", QStringLiteral("9")));
    const int chiamate = int(e->servizi.prompts.calls.size());
    press(f->DBG_ORD, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(int(e->servizi.prompts.calls.size()), chiamate);
    b.Go(uint32_t(r + 1));
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 15);

    r = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("OF 1")));
    b.Go(uint32_t(r + 1));
    EXPECT_EQ(b.GetInteger("BLOCCA"), 0);
    EXPECT_TRUE(riga(r, "QTA", QStringLiteral("2")));

    // "S": OF 1 has no supplier code "..".
    regola("S");
    r = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("OF 1")));
    b.Go(uint32_t(r + 1));
    EXPECT_EQ(b.GetInteger("BLOCCA"), 1);
    EXPECT_FALSE(riga(r, "QTA", QStringLiteral("2")));
    // Switched off on the status bar, the lock lets the line be edited.
    windowDoubleClick(f->SB_INFO);
    EXPECT_TRUE(riga(r, "QTA", QStringLiteral("3")));
}

// The line keys: Ctrl+S marks a line, Ctrl+E puts the marked lines onto
// the board chosen with their own quantities, without the customer as a
// note; Ctrl+A opens the line's article.
TEST_F(GestioneSchedeOfficina, MarkedLinesExportedOntoABoard)
{
    Tabella lavagne, lavadet;
    apriTabella(lavagne, QStringLiteral("LAVAGNA"));
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    aggiungi(lavagne, {{"CODICE", QStringLiteral("B1")}, {"DESCRIZION", QStringLiteral("BANCO")}});
    lavagne.Close();
    lavadet.Close();
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.GoTop();
        return int(t.RecNo());
    };
    carica_sette();
    ASSERT_TRUE(f->Caricato);
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    f->DBG_ORD->goToRow(0, f->DBG_ORD->columnByName(QStringLiteral("DBG_OFFDESC")));
    press(f->DBG_ORD, Qt::Key_S, Qt::ControlModifier);
    Tabella &b = f->Scheda().Buffer();
    b.Go(1);
    ASSERT_EQ(b.GetInteger("SELEZIONA"), 1);
    press(f->DBG_ORD, Qt::Key_E, Qt::ControlModifier);
    Ganci_lib().liste.lista = nullptr;
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nExport dati effettuato."));
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    ASSERT_EQ(lavadet.RecCount(), 1u);
    lavadet.GoTop();
    EXPECT_EQ(lavadet.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(lavadet.GetDouble("QTA"), 3);
    EXPECT_TRUE(lavadet.GetTrimString("NOTE").isEmpty());

    // Ctrl+A: the line's article card.
    int aperto = 0;
    f->Apri_articolo = [&](int r) { aperto = r; };
    press(f->DBG_ORD, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(aperto, int(e->a1));
}

// A stored sheet loads its article lines as a typed line would have them:
// under the causal's price lock "C" the A1 line is locked (yellow, not
// editable), with the article's location and a free-goods unit blanked.
TEST_F(GestioneSchedeOfficina, LoadedLinesTakeThePriceLockAndTheArticleData)
{
    Dati_gesoff &d = *e;
    modifica(d.causali, d.causale, {{"AGG_PRE2", QStringLiteral("C")}});
    d.causali.Unlock(0);
    modifica(d.articoli, d.a1, {{"UBICAZIONE", QStringLiteral("SCAFFALE 3")}});
    d.articoli.Unlock(0);
    modifica(d.offmov, 1, {{"UM", QStringLiteral("om")}});
    d.offmov.Unlock(0);
    carica_sette();
    ASSERT_TRUE(f->Caricato);
    Tabella &b = f->Scheda().Buffer();
    b.Go(1);
    EXPECT_EQ(b.GetInteger("BLOCCA"), 1);
    EXPECT_EQ(b.GetTrimString("UBICAZIONE"), QStringLiteral("SCAFFALE 3"));
    EXPECT_TRUE(b.GetTrimString("UM").isEmpty());
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->DBG_ORD->canEdit(1, QStringLiteral("QTA")));
    f->DBG_ORD->goToRow(0, 0);
    pump();
    EXPECT_EQ(f->DBG_ORD->model()->index(0, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
}

// [ATTIVA] NOTEART: the chosen notes of an article typed on the last line
// follow it as comment lines, in lower case; a line typed above the last
// one takes none.
TEST_F(GestioneSchedeOfficina, ArticleNotesFollowANewLastLine)
{
    Tabella artnote;
    apriTabella(artnote, QStringLiteral("ARTNOTE"));
    aggiungi(artnote, {{"CODICE", QStringLiteral("A1")},
                       {"NOTE_A", QStringLiteral("CAMBIARE OGNI 10000 KM")},
                       {"NOTE_B", QStringLiteral("NON MOSTRATA")},
                       {"NOTE_C", QStringLiteral("Coppia 25 Nm")}});
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESOFF.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[ATTIVA]\r\nNOTEART=AC\r\n");
    ini.close();
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    ui::openForm(FM_GESOFF);
    ASSERT_NE(FM_GESOFF, nullptr);
    f = FM_GESOFF;
    showActive(f);

    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("a1")));
    pump();
    Tabella &b = f->Scheda().Buffer();
    ASSERT_EQ(b.RecCount(), 3u);
    EXPECT_EQ(f->DBG_ORD->rowCount(), 3);
    const std::vector<std::pair<QString, QString>> attese = {
        {QStringLiteral("A1"), QStringLiteral("FILTRO OLIO")},
        {QStringLiteral(".3"), QStringLiteral("cambiare ogni 10000 km")},
        {QStringLiteral(".3"), QStringLiteral("coppia 25 nm")}};
    for (uint32_t i = 0; i < attese.size(); ++i) {
        b.Go(i + 1);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), attese[i].first) << i;
        EXPECT_EQ(b.GetTrimString("DESC"), attese[i].second) << i;
    }
    // The comment lines are out of the totals: 15,00 less 10 %.
    ASSERT_TRUE(riga(0, "QTA", QStringLiteral("1")));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("13,50"));

    // A1 again on the first line: no more notes.
    ASSERT_TRUE(riga(0, "ARTICOLO", QStringLiteral("A1")));
    pump();
    EXPECT_EQ(b.RecCount(), 3u);
}

// NOTECLIFAT "T": the save shows the customer's information sheet and asks;
// No keeps the form and the stored sheet as they were, Yes saves.
TEST_F(GestioneSchedeOfficina, CustomerInformationSheetBeforeTheSave)
{
    Dati_gesoff &d = *e;
    d.tab_mag.Go(1);
    ASSERT_TRUE(d.tab_mag.Rlock(1));
    d.tab_mag.ReplaceString("NOTECLIFAT", QStringLiteral("ZT"));
    d.tab_mag.Commit();
    d.tab_mag.Unlock(1);
    // Taken on a new sheet the customer shows his information sheet; a
    // stored sheet loads without it.
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_FALSE(e->servizi.prompts.calls.empty());
    EXPECT_EQ(e->servizi.prompts.calls.back().caption, QStringLiteral("Informazioni Cliente"));
    const auto mostrate = e->servizi.prompts.calls.size();
    f->Domanda_uscita_attiva = false;
    press(f->ED_SIGLA, Qt::Key_F4);
    carica_sette();
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(e->servizi.prompts.calls.size(), mostrate);
    campo(f->AE_MECCANICO, QStringLiteral("2"));

    e->servizi.prompts.answers.push_back(ui::IDNO);
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(ultimo(), QStringLiteral("Confermi il documento ?"));
    const auto &chiamate = e->servizi.prompts.calls;
    ASSERT_GE(chiamate.size(), 2u);
    EXPECT_EQ(chiamate[chiamate.size() - 2].caption, QStringLiteral("Informazioni Cliente"));
    EXPECT_TRUE(chiamate[chiamate.size() - 2].text.contains(QStringLiteral("CAFFÈ ROSSI")));
    EXPECT_EQ(d.valore(d.officina, d.sette, "MECCANICO"), 1);

    // Yes, then no reprint.
    e->servizi.prompts.answers.push_back(ui::IDYES);
    e->servizi.prompts.answers.push_back(ui::IDNO);
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(d.valore(d.officina, d.sette, "MECCANICO"), 2);
}

// The labour total follows every change of DBG_ORE: Delete marks a row out
// of it and back, Ctrl+Delete removes it, a cleared date clears the time.
TEST_F(GestioneSchedeOfficina, LabourTotalFollowsTheTimeRows)
{
    f->ME_DATA->setDate(Data_scheda);
    scheda(f->dxTS_TEMPI);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_TEMPI);
    struct Tempo
    {
        const char *meccanico, *data, *ore, *minuti;
    };
    for (const Tempo &t : {Tempo{"1", "10.03.2025", "1", "40"}, Tempo{"2", "11.03.2025", "0", "30"},
                           Tempo{"1", "12.03.2025", "0", "45"}}) {
        const int r = nuova(f->DBG_ORE);
        ASSERT_TRUE(tempo(r, "MECCANICO", QString::fromLatin1(t.meccanico)));
        ASSERT_TRUE(tempo(r, "DATA", QString::fromLatin1(t.data)));
        ASSERT_TRUE(tempo(r, "ORE", QString::fromLatin1(t.ore)));
        ASSERT_TRUE(tempo(r, "MINUTI", QString::fromLatin1(t.minuti)));
    }
    // 1 h 40 + 0 h 30 + 0 h 45 = 2 h 55.
    const Ore_scheda &o = f->Scheda().manodopera;
    EXPECT_EQ(o.ore, 2);
    EXPECT_EQ(o.minuti, 55);
    EXPECT_EQ(piedeOre(f, "NOMINATIVO"), QStringLiteral("Totale minuti lavorati : 175"));
    // The nominee is the mechanic's name, typed by code.
    EXPECT_EQ(f->DBG_ORE->model()->index(1, 1).data().toString().trimmed(), QStringLiteral("VERDI LUCA"));

    // Delete on the second row: out (2 h 25), again: back (2 h 55).
    f->DBG_ORE->goToRow(1, 0);
    press(f->DBG_ORE, Qt::Key_Delete);
    EXPECT_EQ(o.ore * 60 + o.minuti, 145);
    // The marked row is drawn pale red.
    EXPECT_EQ(f->DBG_ORE->model()->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(251, 213, 202));
    press(f->DBG_ORE, Qt::Key_Delete);
    EXPECT_EQ(f->DBG_ORE->model()->index(1, 1).data(Qt::BackgroundRole), QVariant());
    EXPECT_EQ(o.ore * 60 + o.minuti, 175);
    // Ctrl+Delete removes the row and its time (2 h 10).
    f->DBG_ORE->goToRow(2, 0);
    press(f->DBG_ORE, Qt::Key_Delete, Qt::ControlModifier);
    pump();
    EXPECT_EQ(f->DBG_ORE->rowCount(), 2);
    EXPECT_EQ(o.ore, 2);
    EXPECT_EQ(o.minuti, 10);
    // No day, no time: 1 h 40 left.
    ASSERT_TRUE(tempo(1, "DATA", QString()));
    EXPECT_EQ(o.ore, 1);
    EXPECT_EQ(o.minuti, 40);
    EXPECT_EQ(piedeOre(f, "ORE"), QStringLiteral("1"));
    EXPECT_EQ(piedeOre(f, "MINUTI"), QStringLiteral("40"));
}

// An amount typed on a line is kept as typed (3 x 100,00 typed 200,00 stays
// 200,00 through a derived price) and the running total takes it once;
// F8 totals it: taxable 200,00, VAT 44,00, total 244,00.
TEST_F(GestioneSchedeOfficina, TypedAmountIsKeptAndTotalled)
{
    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(riga(r, "QTA", QStringLiteral("3")));
    ASSERT_TRUE(riga(r, "PREZZO", QStringLiteral("100")));
    ASSERT_TRUE(riga(r, "SCONTO1", QStringLiteral("0")));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("300,00"));
    ASSERT_TRUE(riga(r, "IMPORTO", QStringLiteral("200")));
    Tabella &b = f->Scheda().Buffer();
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 200);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 3);
    EXPECT_NEAR(b.GetDouble("PREZZO") * 3, 200, 0.001);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("200,00"));
    EXPECT_DOUBLE_EQ(f->Scheda().correnti.merce, 200);

    // An administrator sees the cost rows at once: cost 3 x 8,00 = 24,00
    // over the net 200,00: mark-up (200 - 24) / 24 x 100 = 733,33 %,
    // margin 100 - 24 / 200 x 100 = 88,00 %.
    Sessione_corrente().Amministratore = true;
    press(f->DBG_ORD, Qt::Key_F2);
    const Righe_totali t = righe_totali();
    Sessione_corrente().Amministratore = false;
    EXPECT_EQ(t.value(QStringLiteral("Totale Imponibile")), QStringLiteral("200,00|="));
    EXPECT_EQ(t.value(QStringLiteral("Totale IVA")), QStringLiteral("44,00|+"));
    EXPECT_EQ(t.value(QStringLiteral("TOTALE DOCUMENTO")), QStringLiteral("244,00|="));
    EXPECT_EQ(t.value(QStringLiteral("Totale costo merce")), QStringLiteral("24,00|"));
    EXPECT_EQ(t.value(QStringLiteral("% di Ricarico")), QStringLiteral("733,33|"));
    EXPECT_EQ(t.value(QStringLiteral("% di Margine")), QStringLiteral("88,00|"));
}

// A miscellaneous code not found as typed, by code or by description, is
// chosen in the "Articoli Vari" list; the list closed without a choice
// refuses the cell without a message.
TEST_F(GestioneSchedeOfficina, MiscellaneousCodeNotFoundIsChosenInItsList)
{
    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    QStringList aperte;
    bool scegli = false;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &l) {
        aperte << l.titolo;
        if (!scegli)
            return 0;
        t.GoTop();
        return int(t.RecNo());
    };
    const int r = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(r, "TIPO", QStringLiteral("V")));
    const auto messaggi = e->servizi.prompts.calls.size();
    EXPECT_FALSE(riga(r, "ARTICOLO", QStringLiteral("MAN")));
    EXPECT_EQ(e->servizi.prompts.calls.size(), messaggi);
    scegli = true;
    EXPECT_TRUE(riga(r, "ARTICOLO", QStringLiteral("MAN")));
    Tabella &b = f->Scheda().Buffer();
    b.Go(uint32_t(r + 1));
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("MANOD"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("MANODOPERA"));
    // A line without code: by its description.
    const int s = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(s, "TIPO", QStringLiteral("V")));
    EXPECT_TRUE(riga(s, "DESC", QStringLiteral("LAVORO")));
    b.Go(uint32_t(s + 1));
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("MANOD"));
    Ganci_lib().liste.lista = nullptr;
    EXPECT_EQ(aperte, (QStringList{"Articoli Vari", "Articoli Vari", "Articoli Vari"}));
}

// The customer's exemption counts only when ESE_IVA names a sales
// exemption: A1 20,00 at 22 % pays 4,40 VAT under a purchase exemption
// code, none under a sales one.
TEST_F(GestioneSchedeOfficina, CustomerExemptionOnlyFromASalesExemptionCode)
{
    Dati_gesoff &d = *e;
    aggiungi(
        d.tab_iva,
        {{"CODICE", QStringLiteral("E10")}, {"ESENZIONE", QStringLiteral("ART.10")}, {"ACC4", QStringLiteral("A")}});
    aggiungi(
        d.tab_iva,
        {{"CODICE", QStringLiteral("E15")}, {"ESENZIONE", QStringLiteral("ART.15")}, {"ACC4", QStringLiteral("V")}});
    aggiungi(d.clienti, {{"MMCC", 1},
                         {"SSSS", 8},
                         {"RAG_SOC", QStringLiteral("BAR VERDI")},
                         {"COD_PARTIV", QStringLiteral("01234567897")},
                         {"ESE_IVA", QStringLiteral("E10")}});
    aggiungi(d.clienti, {{"MMCC", 1},
                         {"SSSS", 9},
                         {"RAG_SOC", QStringLiteral("ENTE BIANCHI")},
                         {"COD_PARTIV", QStringLiteral("01234567897")},
                         {"ESE_IVA", QStringLiteral("E15")}});
    d.tab_iva.Unlock(0);
    d.clienti.Unlock(0);
    for (auto [ssss, iva] : {std::pair{"8", "4,40|+"}, std::pair{"9", "0,00|+"}}) {
        SCOPED_TRACE(ssss);
        f->Domanda_uscita_attiva = false;
        press(f->ED_SIGLA, Qt::Key_F4);
        f->ME_DATA->setDate(Data_scheda);
        campo(f->AE_MMCC, QStringLiteral("1"));
        campo(f->AE_SSSS, QString::fromLatin1(ssss));
        scheda(f->TS_CORPO);
        ASSERT_TRUE(f->Nel_corpo());
        const int r = nuova(f->DBG_ORD);
        ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("A1")));
        ASSERT_TRUE(riga(r, "QTA", QStringLiteral("1")));
        ASSERT_TRUE(riga(r, "PREZZO", QStringLiteral("20")));
        press(f->DBG_ORD, Qt::Key_F2);
        EXPECT_EQ(righe_totali().value(QStringLiteral("Totale IVA")), QString::fromLatin1(iva));
    }
}

// A typed price, a typed discount or an amount that changes the price is
// set against the article's cost at once: A1 costs 8,00 and carries the
// customer's 10 % discount.
TEST_F(GestioneSchedeOfficina, TypedPriceBelowCostIsWarned)
{
    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(riga(r, "QTA", QStringLiteral("1")));
    struct Caso
    {
        const char *campo, *valore;
        bool avviso; // net price below 8,00
    };
    // 9,00 less 10 % = 8,10; 5,00 less 10 % = 4,50; 9,00 less 50 % = 4,50;
    // an amount of 7,00 over 9,00 is a discount, the price stays; 6,00 on
    // a line of price 0 makes the price 6,00.
    const Caso casi[] = {{"PREZZO", "9", false},  {"PREZZO", "5", true},    {"PREZZO", "9", false},
                         {"SCONTO1", "50", true}, {"SCONTO1", "10", false}, {"IMPORTO", "7", false},
                         {"SCONTO1", "0", false}, {"PREZZO", "0", false},   {"IMPORTO", "6", true}};
    for (const Caso &c : casi) {
        const auto prima = e->servizi.prompts.calls.size();
        ASSERT_TRUE(riga(r, c.campo, QString::fromLatin1(c.valore))) << c.campo << " " << c.valore;
        const bool avvisato =
            e->servizi.prompts.calls.size() > prima && ultimo() == QStringLiteral("ATTENZIONE ! Articolo Sotto Costo.");
        EXPECT_EQ(avvisato, c.avviso) << c.campo << " " << c.valore;
    }
}

// F8 on a sheet with goods, labour and another charge, 10 % header
// discount, worked by hand:
//   A1 2 x 15,00 less 10 % (the customer's condition) = 27,00, last cost
//      8,00: cost 16,00
//   A2 1 x 10,00 = 10,00, no last cost: its average cost 6,00
//   MANOD (labour, a charge) 1,5 x 40,00 = 60,00
//   SMALT (a charge, not labour) 1 x 5,00 = 5,00
//   goods 37,00, discount 10 % 3,70, net 33,30; charges 65,00 (no header
//   discount); taxable 98,30; VAT 22 % 21,626 = 21,63; total 119,93;
//   nothing non-deductible: net to pay 119,93; labour 60,00
//   cost 16,00 + 6,00 = 22,00; mark-up over the net
//   (33,30 - 22,00) / 22,00 x 100 = 51,36 %; margin
//   100 - 22,00 / 33,30 x 100 = 33,93 %.
TEST_F(GestioneSchedeOfficina, TotalsShowNetLabourCostMarkupAndMargin)
{
    Dati_gesoff &d = *e;
    aggiungi(d.articoli, {{"CODICE", QStringLiteral("A2")},
                          {"DESC", QStringLiteral("CANDELA")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"PREZZO_1", 10},
                          {"COS_MED_PO", 6}});
    aggiungi(d.artvar, {{"CODICE", QStringLiteral("SMALT")},
                        {"DESC", QStringLiteral("SMALTIMENTO")},
                        {"ALIQUOTA", QStringLiteral("22")},
                        {"PREZZO", 5},
                        {"TIPOCODICE", 1},
                        {"TIPOINP", 0}});
    d.articoli.Unlock(0);
    d.artvar.Unlock(0);

    // No line yet: nothing to total.
    press(f->ED_SIGLA, Qt::Key_F8);
    EXPECT_EQ(ultimo(), QStringLiteral("Inserire i dettagli prima di calcolare il Totale Scheda"));

    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    campo(f->AE_SCONTO1, QStringLiteral("10"));
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(riga(r, "QTA", QStringLiteral("2")));
    r = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(riga(r, "QTA", QStringLiteral("1")));
    r = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(r, "TIPO", QStringLiteral("V")));
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("MANOD")));
    ASSERT_TRUE(riga(r, "QTA", QStringLiteral("1,5")));
    r = nuova(f->DBG_ORD);
    ASSERT_TRUE(riga(r, "TIPO", QStringLiteral("V")));
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("SMALT")));
    ASSERT_TRUE(riga(r, "QTA", QStringLiteral("1")));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("37,00"));
    EXPECT_EQ(f->LB_D_VSPESE->text(), QStringLiteral("65,00"));

    Sessione_corrente().Amministratore = true;
    press(f->DBG_ORD, Qt::Key_F2);
    const Righe_totali t = righe_totali();
    Sessione_corrente().Amministratore = false;
    EXPECT_EQ(t.etichette, (QStringList{"Totale Merce", "Totale Sconto (% 10)", "TOTALE NETTO", "", "Totale Spese",
                                        "Totale Imponibile", "", "Totale IVA", "TOTALE DOCUMENTO", "",
                                        "Iva non Detraibile", "NETTO A PAGARE", "", "Manodopera", "", "",
                                        "Totale costo merce", "% di Ricarico", "% di Margine"}));
    const std::pair<const char *, const char *> attesi[] = {
        {"Totale Merce", "37,00|+"},      {"Totale Sconto (% 10)", "3,70|-"}, {"TOTALE NETTO", "33,30|="},
        {"Totale Spese", "65,00|+"},      {"Totale Imponibile", "98,30|="},   {"Totale IVA", "21,63|+"},
        {"TOTALE DOCUMENTO", "119,93|="}, {"Iva non Detraibile", "0,00|-"},   {"NETTO A PAGARE", "119,93|="},
        {"Manodopera", "60,00|"},         {"Totale costo merce", "22,00|"},   {"% di Ricarico", "51,36|"},
        {"% di Margine", "33,93|"}};
    for (auto [etichetta, atteso] : attesi)
        EXPECT_EQ(t.value(QString::fromUtf8(etichetta)), QString::fromUtf8(atteso)) << etichetta;

    // A user neither administrator nor under ATINPTOT gets the cost rows
    // behind the summary's password (drawn white until it is given); an
    // article with no cost at all makes them incomplete.
    modifica(d.articoli, d.a1, {{"COSTO_ULT", 0}});
    d.articoli.Unlock(0);
    const Righe_totali u = righe_totali();
    EXPECT_EQ(u.value(QStringLiteral("Totale costo merce ( incompleto )")), QStringLiteral("|"));
    EXPECT_EQ(u.value(QStringLiteral("% di Margine ( incompleto )")), QStringLiteral("|"));

    // A ".4" line of 10,00 (from a board) takes the header discount in the
    // summary: goods 47,00, discount 4,70, net 42,30; taxable 107,30, VAT
    // 23,606 = 23,61, total 130,91.
    Tabella &b = f->Scheda().Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("V"));
    b.ReplaceString("ARTICOLO", QStringLiteral(".4"));
    b.ReplaceString("DESC", QStringLiteral("RICAMBIO"));
    b.ReplaceString("IVA", QStringLiteral("22"));
    b.ReplaceDouble("QTA", 1);
    b.ReplaceDouble("PREZZO", 10);
    b.ReplaceDouble("IMPORTO", 10);
    b.Commit();
    const Righe_totali v = righe_totali();
    EXPECT_EQ(v.value(QStringLiteral("Totale Merce")), QStringLiteral("47,00|+"));
    EXPECT_EQ(v.value(QStringLiteral("Totale Sconto (% 10)")), QStringLiteral("4,70|-"));
    EXPECT_EQ(v.value(QStringLiteral("Totale Imponibile")), QStringLiteral("107,30|="));
    EXPECT_EQ(v.value(QStringLiteral("TOTALE DOCUMENTO")), QStringLiteral("130,91|="));
}

// SchedeOfficina.ini of the program folder replaces the option file at the
// next opening: its folder gets the attendance line.
TEST_F(GestioneSchedeOfficina, SchedeOfficinaIniReplacesTheOptionFile)
{
    QTemporaryDir altra;
    ASSERT_TRUE(altra.isValid());
    QFile schede(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("SchedeOfficina.ini")));
    ASSERT_TRUE(schede.open(QIODevice::WriteOnly));
    schede.write(("[AREA]\r\nAREA=" + altra.path() + "\r\n").toUtf8());
    schede.close();
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    ui::openForm(FM_GESOFF);
    ASSERT_NE(FM_GESOFF, nullptr);
    f = FM_GESOFF;
    showActive(f);
    EXPECT_EQ(f->Scheda().cartella_file, altra.path());
    QFile controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESOFF.ini")));
    ASSERT_TRUE(controlli.open(QIODevice::ReadOnly));
    EXPECT_TRUE(controlli.readAll().contains(altra.path().toUtf8()));
    controlli.close();

    // The copy impossible (CONTROLLI is no folder): SchedeOfficina.ini
    // itself is read.
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    const QDir programma(Sessione_corrente().Cartella_programma);
    ASSERT_TRUE(QDir(programma.filePath(QStringLiteral("CONTROLLI"))).removeRecursively());
    QFile intralcio(programma.filePath(QStringLiteral("CONTROLLI")));
    ASSERT_TRUE(intralcio.open(QIODevice::WriteOnly));
    intralcio.close();
    ui::openForm(FM_GESOFF);
    ASSERT_NE(FM_GESOFF, nullptr);
    f = FM_GESOFF;
    showActive(f);
    EXPECT_EQ(f->Scheda().cartella_file, altra.path());
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    QFile::remove(programma.filePath(QStringLiteral("CONTROLLI")));
    QFile::remove(programma.filePath(QStringLiteral("SchedeOfficina.ini")));
}

// An edited sheet writes its attendance line only when switched on (the
// double click on the date's caption), and the switch says so.
TEST_F(GestioneSchedeOfficina, EditedSheetLineSwitchedOn)
{
    carica_sette();
    ASSERT_TRUE(f->Caricato);
    f->Image17DblClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Generazione File \" ATTIVATA \"."));
    f->Image17DblClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Generazione File \" DISATTIVATA \"."));
    f->Image17DblClick();
    e->servizi.prompts.answers.push_back(ui::IDNO); // no reprint
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    QFile txt(QDir(m_txt.path()).filePath(QStringLiteral("OFFICINA.TXT")));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QByteArray riga = txt.readAll();
    EXPECT_EQ(riga.size(), 63);
    EXPECT_TRUE(riga.startsWith("000007202503010001000"
                                "7"));
}

// An internal frame of the firm's stock: typed, it fills the vehicle from
// MEZZITEL and empties the customer's frame; saved, the sheet needs no
// payment and no take-in time.
TEST_F(GestioneSchedeOfficina, InternalFrameFromStock)
{
    Dati_gesoff &d = *e;
    Tabella mezzitel;
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    aggiungi(mezzitel, {{"CODICE", QStringLiteral("SH125")},
                        {"TELAIO", QStringLiteral("ZDMINT0001")},
                        {"MARCA", QStringLiteral("HONDA")},
                        {"MODELLO", QStringLiteral("SH 125")},
                        {"COLORE", QStringLiteral("NERO")},
                        {"TARGA", QStringLiteral("XY999ZZ")},
                        {"ANNO", 2024}});
    mezzitel.Unlock(0);
    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    campo(f->AE_PAGAMENTO, QStringLiteral("0"));
    scheda(f->dxTS_SCHEDA);
    f->ED_TELAIO->setText(QStringLiteral("ZDM1234"));
    campo(f->ED_TELAIOINT, QStringLiteral("zdmint0001"));
    EXPECT_EQ(f->ED_TELAIOINT->text(), QStringLiteral("ZDMINT0001"));
    EXPECT_TRUE(f->ED_TELAIO->text().isEmpty());
    EXPECT_EQ(f->ED_MODELLO->text(), QStringLiteral("SH 125"));
    EXPECT_EQ(f->ED_COLORE->text(), QStringLiteral("NERO"));
    EXPECT_EQ(f->AE_ANNO->value(), 2024);
    f->ED_ORACAR->clear();
    f->CB_T_LAV->setCurrentIndex(5); // "U - Gestione usato"
    scheda(f->TS_DATI);
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    const auto schede = d.record(d.officina, 21);
    ASSERT_EQ(schede.size(), 1u);
    d.officina.Go(schede[0]);
    EXPECT_EQ(d.officina.GetTrimString("TELAIOINT"), QStringLiteral("ZDMINT0001"));
    EXPECT_TRUE(d.officina.GetTrimString("TELAIO").isEmpty());
    EXPECT_EQ(d.officina.GetInteger("PAGAMENTO"), 0);
    EXPECT_EQ(d.officina.GetTrimString("T_LAV"), QStringLiteral("U"));
}

// " Ricerca il Cliente per Telaio o Targa": the sheet chosen in the list
// (by frame) gives its customer and its vehicle.
TEST_F(GestioneSchedeOfficina, CustomerFoundByTheFrameOfHisSheet)
{
    int ordine = 0;
    bool ricerca = false;
    Ganci_lib().liste_documenti[Lista_documenti::SchedeOfficina] = [&](Parametri_lista_documenti &p) {
        ordine = p.ordine;
        ricerca = p.ricerca;
        p.testate->Go(e->sette);
        return int(e->sette);
    };
    f->ME_DATA->setDate(Data_scheda);
    f->BTR_CLITEL->setEnabled(true);
    f->BTR_CLITELClick();
    Ganci_lib().liste_documenti[Lista_documenti::SchedeOfficina] = {};
    EXPECT_EQ(ordine, 7);
    EXPECT_TRUE(ricerca); // typed seeks and the text search in the list
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI"));
    EXPECT_EQ(f->Scheda().testata.ssss, 7);
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZDM1234"));
    EXPECT_EQ(f->ED_MODELLO->text(), QStringLiteral("SH 125"));
    EXPECT_EQ(f->ED_TARGA->text(), QStringLiteral("AB123CD"));
}

// The administrator's state change: the password, then "Annullata o
// Chiusa": sheet 7 stored as "S", its articles no longer committed, shown
// again as closed.
TEST_F(GestioneSchedeOfficina, AdministratorChangesTheState)
{
    Dati_gesoff &d = *e;
    Impostazioni_password &psw = Impostazioni_password_correnti();
    const Impostazioni_password prima = psw;
    psw = {};
    psw.cartellaProgramma = Sessione_corrente().Cartella_programma.toStdString();
    psw.codiceUtente = QStringLiteral("MARIO");
    psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    carica_sette();
    ASSERT_TRUE(f->Caricato);
    driveModal({[](QWidget *m) {
        auto *e = child<QLineEdit>(m, "ED_PSW");
        e->setFocus();
        type(e, QStringLiteral("INIZIALE"));
        press(e, Qt::Key_Return);
    }});
    e->servizi.prompts.answers.push_back(3); // "Annullata o Chiusa"
    f->Image41DblClick();
    psw = prima;
    EXPECT_EQ(d.valore(d.officina, d.sette, "NUMERO"), 7);
    d.officina.Go(d.sette);
    EXPECT_EQ(d.officina.GetTrimString("STATO"), QStringLiteral("S")) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "IMPE_PROD"), 0);
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("Chiusa o Annullata"));
    EXPECT_TRUE(f->RB_ANNCHI->isChecked());
}

// The report designer opens on the causal's model only while no sheet is
// loaded, and the form starts over after it.
TEST_F(GestioneSchedeOfficina, DesignerOnlyOnANewSheetWhichStartsOver)
{
    ASSERT_NE(f->Image3, nullptr);
    campo(f->ED_SIGLA, QStringLiteral("ab"));
    EXPECT_TRUE(closeModalOf([this] { f->Image3->click(); }));
    EXPECT_TRUE(f->ED_SIGLA->text().isEmpty());
    showActive(f);
    carica_sette();
    ASSERT_TRUE(f->Caricato);
    EXPECT_FALSE(closeModalOf([this] { f->Image3->click(); }));
    EXPECT_TRUE(f->Caricato);
}

// A vehicle sale contract handed over: a new sheet with the contract's
// customer, its frame and the vehicle's data, "M - Messa su strada", the
// delivery date and the accessories (article lines and ".2" lines, other
// lines left out) in the other-data lines; saved by F10 and read back. With
// a stored sheet on the form the hand-over is refused.
TEST_F(GestioneSchedeOfficina, SheetFilledFromAVehicleSaleContract)
{
    Dati_gesoff &d = *e;
    Tabella contratt, contraac, mezzitel;
    apriTabella(contratt, QStringLiteral("CONTRATT"));
    apriTabella(contraac, QStringLiteral("CONTRAAC"));
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    const uint32_t contratto = aggiungi(contratt, {{"NUMERO", 5},
                                                   {"DATA", Data_scheda},
                                                   {"CODCAUSA", 2},
                                                   {"MMCC", 1},
                                                   {"SSSS", 7},
                                                   {"MEZZO", "PANDA"},
                                                   {"TELAIO", "ZFA9"},
                                                   {"DATA_R", QDate(2025, 3, 20)},
                                                   {"ORA_R", "10:30"}});
    for (auto [tipo, codice, desc] : {std::tuple{"A", "TAPPETI", "Tappetini"}, std::tuple{"V", ".2", "Omaggio"},
                                      std::tuple{"V", "TRASPORTO", "Trasporto"}, std::tuple{"V", ".25", "Kit"},
                                      std::tuple{"A", "PORTAPACCHI", "Barre"}})
        aggiungi(contraac, {{"NUMERO", 5},
                            {"DATA", Data_scheda},
                            {"CODCAUSA", 2},
                            {"TIPO", tipo},
                            {"ARTICOLO", codice},
                            {"DESC", desc}});
    aggiungi(mezzitel, {{"CODICE", "PANDA"},
                        {"TELAIO", "ZFA9"},
                        {"MARCA", "FIAT"},
                        {"MODELLO", "Panda"},
                        {"COLORE", "Bianco"},
                        {"TARGA", "GA123BC"},
                        {"ANNO", 2025}});

    carica_sette();
    ASSERT_TRUE(f->Caricato);
    f->Scheda_da_contratto(contratto);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Schede Officina è già aperta\nin modifica "
                                       "di un'altra scheda.\n\nImpossibile eseguire l'operazione richiesta."));
    EXPECT_TRUE(f->Caricato);
    f->Domanda_uscita_attiva = false;
    press(f->ED_SIGLA, Qt::Key_F4);
    ASSERT_FALSE(f->Caricato);

    f->Scheda_da_contratto(contratto);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI"));
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZFA9"));
    EXPECT_EQ(f->ED_MARCA->text(), QStringLiteral("FIAT"));
    EXPECT_EQ(f->ED_TARGA->text(), QStringLiteral("GA123BC"));
    EXPECT_EQ(f->CB_T_LAV->currentText(), QStringLiteral("M - Messa su strada"));
    EXPECT_EQ(f->ED_INCONVE[0]->text(), QStringLiteral("Estremi per la Consegna - Data 20.03.2025  Ora : 10:30"));
    EXPECT_EQ(f->ED_INCONVE[1]->text(), QStringLiteral("TAPPETI / Tappetini"));
    EXPECT_EQ(f->ED_INCONVE[2]->text(), QStringLiteral(".2 / Omaggio"));
    EXPECT_EQ(f->ED_LAVORI[0]->text(), QStringLiteral("PORTAPACCHI / Barre"));
    EXPECT_TRUE(f->ED_LAVORI[1]->text().isEmpty());

    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_MECCANICO, QStringLiteral("2"));
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    const auto sheets = d.record(d.officina, 21);
    ASSERT_EQ(sheets.size(), 1u) << ultimo().toStdString();
    Tabella &o = d.officina;
    o.Go(sheets[0]);
    EXPECT_EQ(o.GetInteger("MMCC"), 1);
    EXPECT_EQ(o.GetInteger("SSSS"), 7);
    EXPECT_EQ(o.GetTrimString("TELAIO"), QStringLiteral("ZFA9"));
    EXPECT_EQ(o.GetTrimString("MODELLO"), QStringLiteral("Panda"));
    EXPECT_EQ(o.GetTrimString("TARGA"), QStringLiteral("GA123BC"));
    EXPECT_EQ(o.GetInteger("ANNO"), 2025);
    EXPECT_EQ(o.GetTrimString("T_LAV"), QStringLiteral("M"));
    EXPECT_EQ(o.GetTrimString("INCONVE1"), QStringLiteral("Estremi per la Consegna - Data 20.03.2025  Ora : 10:30"));
    EXPECT_EQ(o.GetTrimString("INCONVE3"), QStringLiteral(".2 / Omaggio"));
    EXPECT_EQ(o.GetTrimString("LAVORI1"), QStringLiteral("PORTAPACCHI / Barre"));
}

// The header of a new sheet: the price lists by name, the time taken in, a
// causal typed starting the sheet over on its number and date, the master
// code changed forgetting the customer, the recipient code and the VAT
// number checked, the status bar switching the causal's price rule.
TEST_F(GestioneSchedeOfficina, HeaderCausalCustomerAndPriceRuleSwitch)
{
    Dati_gesoff &d = *e;
    Tabella desclist;
    apriTabella(desclist, QStringLiteral("DESCLIST"));
    aggiungi(desclist, {{"LISTINO_01", QStringLiteral("PUBBLICO")}});
    const uint32_t interna = aggiungi(
        d.causali,
        {{"DESC", QStringLiteral("SCHEDA INTERNA")}, {"TIPO", QStringLiteral("T")}, {"AGG_PRE2", QStringLiteral("c")}});
    aggiungi(d.clienti, {{"MMCC", 1},
                         {"SSSS", 8},
                         {"RAG_SOC", QStringLiteral("BAR VERDI")},
                         {"COD_PARTIV", QStringLiteral("12345678901")},
                         {"INDICEPA", QStringLiteral("ABC1234")}});
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    ui::openForm(FM_GESOFF);
    f = FM_GESOFF;
    ASSERT_NE(f, nullptr);
    showActive(f);

    EXPECT_EQ(f->CB_LISTINO->count(), 30);
    EXPECT_EQ(f->CB_LISTINO->itemText(0), QStringLiteral("1 - PUBBLICO"));
    EXPECT_EQ(f->CB_LISTINO->itemText(1), QStringLiteral("2"));
    // Hours and minutes, the hour without a leading zero.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^(\\d|1\\d|2[0-3]):[0-5]\\d$")).match(f->ED_ORACAR->text()).hasMatch())
        << f->ED_ORACAR->text().toStdString();

    // Two job-sheet causals: none taken; the customer typed first.
    ASSERT_EQ(f->AE_CODCAUSA->value(), 0);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("CAFFÈ ROSSI"));
    EXPECT_EQ(f->PN_D_INDICEPA->text(), QStringLiteral("0000000"));
    // Another master code forgets him.
    campo(f->AE_MMCC, QStringLiteral("2"));
    EXPECT_EQ(f->Scheda().cliente.record, 0u);
    EXPECT_TRUE(f->AE_SSSS->text().trimmed().isEmpty());
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_TRUE(f->LB_D_RAGIONE->text().isEmpty());
    EXPECT_TRUE(f->PN_D_INDICEPA->text().isEmpty());
    // An Italian customer's VAT number is checked.
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("8"));
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("BAR VERDI"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPartita iva \"12345678901\" errata"));
    EXPECT_EQ(f->PN_D_INDICEPA->text(), QStringLiteral("ABC1234"));

    // The causal typed starts the sheet over: number and date stay, the
    // customer goes, the cursor stays on the causal.
    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_NUMERO, QStringLiteral("30"));
    campo(f->AE_CODCAUSA, QString::number(interna));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("SCHEDA INTERNA"));
    EXPECT_EQ(f->AE_NUMERO->value(), 30);
    EXPECT_EQ(f->ME_DATA->date(), Data_scheda);
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_EQ(f->Scheda().cliente.record, 0u);
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CODCAUSA);

    // Its price rule "C" is on; a double click on the status bar switches
    // it off and on again.
    EXPECT_TRUE(f->Scheda().Regola_blocco_attiva());
    windowDoubleClick(f->SB_INFO);
    EXPECT_FALSE(f->Scheda().Regola_blocco_attiva());
    windowDoubleClick(f->SB_INFO);
    EXPECT_TRUE(f->Scheda().Regola_blocco_attiva());
}

// The customer taken from a contract chosen in the contracts' list: only a
// contract with its number, account and frame fills the sheet; the focus
// goes back to the customer's name either way.
TEST_F(GestioneSchedeOfficina, CustomerFoundByTheContract)
{
    Tabella contratt, contraac, mezzitel;
    apriTabella(contratt, QStringLiteral("CONTRATT"));
    apriTabella(contraac, QStringLiteral("CONTRAAC"));
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    const uint32_t senza_telaio =
        aggiungi(contratt, {{"NUMERO", 4}, {"DATA", Data_scheda}, {"CODCAUSA", 2}, {"MMCC", 1}, {"SSSS", 7}});
    const uint32_t completo =
        aggiungi(contratt,
                 {{"NUMERO", 5}, {"DATA", Data_scheda}, {"CODCAUSA", 2}, {"MMCC", 1}, {"SSSS", 7}, {"TELAIO", "ZFA9"}});
    contratt.Unlock(0);
    auto *pulsante = f->findChild<QWidget *>(QStringLiteral("BTR_CLICON"));
    ASSERT_NE(pulsante, nullptr);
    EXPECT_EQ(pulsante->toolTip(), QStringLiteral("Ricerca il Cliente per Contratto"));
    uint32_t scelto = 0;
    Ganci_lib().liste_documenti[Lista_documenti::Contratti] = [&](Parametri_lista_documenti &p) {
        p.testate->Go(scelto);
        return int(scelto);
    };
    for (const auto &[record, cliente, telaio] :
         {std::tuple{0u, "", ""}, std::tuple{senza_telaio, "", ""}, std::tuple{completo, "CAFFÈ ROSSI", "ZFA9"}}) {
        SCOPED_TRACE(record);
        scelto = record;
        f->ED_TELAIO->setFocus();
        f->BTR_CLICONClick();
        EXPECT_EQ(f->ED_CLIENTE->text(), QString::fromUtf8(cliente));
        EXPECT_EQ(f->ED_TELAIO->text(), QString::fromLatin1(telaio));
        EXPECT_EQ(QApplication::focusWidget(), f->ED_CLIENTE);
    }
    Ganci_lib().liste_documenti[Lista_documenti::Contratti] = {};
}

// Enter leaves the mechanic for the "sigla" and the last works tick for the
// delivery date.
TEST_F(GestioneSchedeOfficina, EnterFromTheMechanicAndTheLastWorksTick)
{
    f->AE_MECCANICO->setFocus();
    press(f->AE_MECCANICO, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_SIGLA);
    press(f->ED_SIGLA, Qt::Key_F5);
    QCheckBox *ultima = f->findChild<QCheckBox *>(QStringLiteral("RB_15_R"));
    ASSERT_NE(ultima, nullptr);
    ultima->setFocus();
    press(ultima, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATACON);
}

// Enter's own moves of the header and of the other data: the invoice request
// to the customer without deposits, the last parts line to the first
// complaint line, the customer name of a loaded sheet to the first discount,
// and on an invoiced sheet the abbreviation to the mechanic.
TEST_F(GestioneSchedeOfficina, EnterMovesOfTheHeaderAndTheOtherData)
{
    f->CB_RICFAT->setFocus();
    press(f->CB_RICFAT, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->AE_MMCC)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
    press(f->ED_SIGLA, Qt::Key_F6);
    f->ED_SOSTIT[2]->setFocus();
    press(f->ED_SOSTIT[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_INCONVE[0])
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
    press(f->ED_INCONVE[0], Qt::Key_F2);
    carica_sette();
    ASSERT_TRUE(f->Caricato);
    f->ED_CLIENTE->setFocus();
    press(f->ED_CLIENTE, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->AE_SCONTO1)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");

    press(f->ED_SIGLA, Qt::Key_F4);
    modifica(e->officina, e->sette, {{"STATO", QStringLiteral("F")}});
    e->officina.Unlock(0);
    carica_sette();
    f->ED_SIGLA->setFocus();
    press(f->ED_SIGLA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->AE_MECCANICO)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
}

// The header's exit rules: the mechanic's code changed to 0 or to a missing
// one opens the mechanics' list (none chosen clears it); an empty frame keeps
// the focus; a causal typed after the number and the date loads that sheet.
TEST_F(GestioneSchedeOfficina, MechanicFrameAndCausalExitRules)
{
    QStringList aperte;
    uint32_t scelta = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &l) {
        aperte << l.titolo + QLatin1Char(':') + QString::number(t.RecNo());
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    carica_sette();
    ASSERT_TRUE(f->Caricato);
    ASSERT_EQ(f->LB_D_MECCANICO->text(), QStringLiteral("ROSSI MARCO"));
    scelta = 2;
    campo(f->AE_MECCANICO, QStringLiteral("9"));
    EXPECT_EQ(f->LB_D_MECCANICO->text(), QStringLiteral("VERDI LUCA"));
    scelta = 0;
    campo(f->AE_MECCANICO, QStringLiteral("0"));
    EXPECT_EQ(aperte, (QStringList{"Meccanici:1", "Meccanici:1"}));
    EXPECT_EQ(f->LB_D_MECCANICO->text(), QString());
    EXPECT_EQ(f->AE_MECCANICO->text().trimmed(), QString());
    Ganci_lib().liste.lista = nullptr;

    press(f->ED_SIGLA, Qt::Key_F5);
    f->ED_TELAIO->clear();
    campo(f->ED_TELAIO, QString());
    EXPECT_EQ(QApplication::focusWidget(), f->ED_TELAIO);
    EXPECT_EQ(f->ED_MARCA->text(), QString());

    // Two job-sheet causals: none is proposed, the one typed last loads.
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    aggiungi(e->causali, {{"DESC", QStringLiteral("SCHEDA INTERNA")}, {"TIPO", QStringLiteral("T")}});
    ui::openForm(FM_GESOFF);
    f = FM_GESOFF;
    ASSERT_NE(f, nullptr);
    showActive(f);
    ASSERT_EQ(f->AE_CODCAUSA->value(), 0);
    campo(f->AE_NUMERO, QStringLiteral("7"));
    f->ME_DATA->setDate(Data_vecchia);
    campo(f->AE_CODCAUSA, QString::number(e->causale));
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZDM1234"));
}

// The line grid as the job sheet has it: bands and captions by position,
// which cells a line opens, the rows' colours, a warranty line's amount and
// the codes band choosing the article search.
TEST_F(GestioneSchedeOfficina, LineGridColumnsCellRulesAndColours)
{
    carica_sette();
    ASSERT_TRUE(f->Caricato);
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    ui::WorkGrid *g = f->DBG_ORD;
    QStringList bande, didascalie;
    for (const ui::GridBand &b : g->bands())
        bande << b.caption;
    EXPECT_EQ(bande, (QStringList{"Codici di Magazzino", "", "% SCONTI", "ORE"}));
    for (const ui::GridColumn &c : g->gridModel()->columns())
        if (c.visible)
            didascalie << c.caption;
    EXPECT_EQ(didascalie, (QStringList{"T", "articolo", "descrizione", "um", "% iva", "quantità", "prezzo", "importo",
                                       "garanzia", "1", "2", "listino", "lavorate"}));

    // The stored article line, then a blank one, a warranty article, a
    // labour code and another charge code with quantity and price.
    Tabella &b = f->Scheda().Buffer();
    const uint32_t articolo = 1;
    const auto riga_buffer = [&b](std::initializer_list<std::pair<const char *, QVariant>> valori) {
        b.AppendBlank();
        for (const auto &[campo, v] : valori) {
            if (v.typeId() == QMetaType::QString)
                b.ReplaceString(campo, v.toString());
            else
                b.ReplaceDouble(campo, v.toDouble());
        }
        b.Commit();
        return b.RecNo();
    };
    const uint32_t vuota = riga_buffer({});
    const uint32_t garanzia = riga_buffer({{"TIPO", QStringLiteral("A")},
                                           {"ARTICOLO", QStringLiteral("A1")},
                                           {"DESC", QStringLiteral("FILTRO")},
                                           {"GARANZIA", QStringLiteral("S")}});
    const uint32_t manod = riga_buffer({{"TIPO", QStringLiteral("V")},
                                        {"ARTICOLO", QStringLiteral("MANOD")},
                                        {"DESC", QStringLiteral("MANODOPERA")},
                                        {"TIPOCODICE", 1},
                                        {"TIPOINP", 0}});
    const uint32_t nolo = riga_buffer({{"TIPO", QStringLiteral("V")},
                                       {"ARTICOLO", QStringLiteral("NOLO")},
                                       {"DESC", QStringLiteral("NOLEGGIO")},
                                       {"TIPOCODICE", 1},
                                       {"TIPOINP", 0}});
    struct Caso
    {
        uint32_t riga;
        const char *campo;
        bool atteso;
    };
    const Caso casi[] = {{articolo, "QTA", true}, {articolo, "ORE", false},     {vuota, "DESC", true},
                         {vuota, "QTA", false},   {garanzia, "IMPORTO", false}, {garanzia, "PREZZO", true},
                         {manod, "ORE", true},    {manod, "SCONTO1", false},    {nolo, "ORE", false},
                         {nolo, "QTA", true}};
    for (const Caso &c : casi)
        EXPECT_EQ(g->canEdit(c.riga, QString::fromLatin1(c.campo)), c.atteso) << c.riga << " " << c.campo;

    // As the grid paints them: a deleted mark, a selected line, a charge code.
    for (auto [riga, campo] : {std::pair{vuota, "ELIMINATO"}, std::pair{garanzia, "SELEZIONA"}}) {
        b.Go(riga);
        b.ReplaceDouble(campo, 1);
        b.Commit();
    }
    g->reload();
    g->goToRow(0, 2);
    pump();
    const auto sfondo = [g](uint32_t riga) {
        return g->model()->index(int(riga) - 1, 2).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(sfondo(vuota), QColor(251, 213, 202));
    EXPECT_EQ(sfondo(garanzia), QColor(227, 240, 227));
    EXPECT_EQ(sfondo(manod), QColor(255, 232, 198));

    const auto valori = [](std::map<QString, QVariant> m) {
        return [m](const QString &campo) { return m.count(campo) ? m.at(campo) : QVariant(); };
    };
    EXPECT_EQ(g->rowColor(valori({{"SELEZIONA", 1}})), QColor(227, 240, 227));
    // A line marked deleted is pale red ($00CAD5FB) before any other mark.
    EXPECT_EQ(g->rowColor(valori({{"ELIMINATO", 1}, {"SELEZIONA", 1}, {"TIPOCODICE", 1}})), QColor(251, 213, 202));
    EXPECT_EQ(g->rowColor(valori({{"TIPOCODICE", 1}})), QColor(255, 232, 198));
    EXPECT_EQ(g->rowColor(valori({{"ARTICOLO", QStringLiteral(".5")}})), QColor(255, 232, 198));
    EXPECT_FALSE(g->rowColor(valori({{"ARTICOLO", QStringLiteral("A1")}})).isValid());
    EXPECT_EQ(g->cellText(QStringLiteral("IMPORTO"), valori({{"GARANZIA", QStringLiteral("S")}})),
              QStringLiteral("Garanzia"));

    e->servizi.prompts.answers = {2};
    g->onBandClick(0);
    EXPECT_EQ(g->gridModel()->columns()[1].caption, QStringLiteral("articolo fornitore"));
}

// With deposits kept the line panel shows the exit deposit's stock under
// "Giacenza" and the article's whole stock under "Giacenza Totale".
TEST_F(GestioneSchedeOfficina, LinePanelShowsTheExitDepositAndTheTotalStock)
{
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    modifica(e->tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
    e->tab_mag.Unlock(0);
    modifica(e->articoli, e->a1, {{"GIACENZA", 10}});
    e->articoli.Unlock(0);
    Tabella depositi;
    apriTabella(depositi, QStringLiteral("DEPOSITI"));
    aggiungi(depositi, {{"TIPO", QStringLiteral("A")}, {"CODICE", QStringLiteral("A1")}, {"QTA1", 4}, {"QTA2", 6}});
    depositi.Close();
    Tabella tab_dep;
    apriTabella(tab_dep, QStringLiteral("TAB_DEP"));
    aggiungi(tab_dep, {{"DESC1", QStringLiteral("SEDE")}, {"DESC2", QStringLiteral("FILIALE")}});
    tab_dep.Close();
    ui::openForm(FM_GESOFF);
    f = FM_GESOFF;
    ASSERT_NE(f, nullptr);
    showActive(f);
    carica_sette();
    ASSERT_TRUE(f->Caricato);
    ASSERT_GT(f->CB_DEPUSCITA->count(), 1);
    f->CB_DEPUSCITA->setCurrentIndex(1);
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    auto *giacenza = f->findChild<QLabel *>(QStringLiteral("LB_D_GIAATT"));
    auto *totale = f->findChild<QLabel *>(QStringLiteral("LB_D_GIATOT"));
    ASSERT_NE(giacenza, nullptr);
    ASSERT_NE(totale, nullptr);
    EXPECT_EQ(giacenza->text(), QStringLiteral("4"));
    EXPECT_EQ(totale->text(), QStringLiteral("10"));
    // Each opens the article card: on the exit deposit, on the whole stock.
    QList<int> depositi_scheda;
    f->Apri_scheda_articolo = [&](const QString &, int deposito, int, int) { depositi_scheda << deposito; };
    windowClick(giacenza);
    windowClick(totale);
    // The caption beside the exit deposit's stock as its figure.
    auto *didascalia = f->findChild<QLabel *>(QStringLiteral("LB_GIAATT"));
    ASSERT_NE(didascalia, nullptr);
    windowClick(didascalia);
    EXPECT_EQ(depositi_scheda, (QList<int>{1, 0, 1}));
}

// The save tells its writes in the status bar with the sheet's number and date.
// The vehicle's numbers take no more digits than their fields; the sheets'
// option file of the program folder replaces a hand-edited M_GESOFF.ini at
// the next opening, and a user without a section of his own gets price
// behaviour 0.
TEST_F(GestioneSchedeOfficina, VehicleNumbersKeepTheirLengthsAndTheSheetsFileReplacesTheOptions)
{
    scheda(f->dxTS_SCHEDA);
    for (auto [w, atteso] : std::initializer_list<std::pair<ui::AlignEdit *, const char *>>{
             {f->AE_ANNO, "2019"}, {f->AE_KM, "123456"}, {f->AE_T_ANNOGAR, "3"}, {f->AE_T_TAG, "12"}}) {
        SCOPED_TRACE(w->objectName().toStdString());
        focusOn(w);
        w->clear();
        type(w, QString::fromLatin1(atteso) + QStringLiteral("987"));
        EXPECT_EQ(w->text(), QString::fromLatin1(atteso));
    }
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    const QDir programma(Sessione_corrente().Cartella_programma);
    const QString schede = programma.filePath(QStringLiteral("SchedeOfficina.ini"));
    const QString controlli = programma.filePath(QStringLiteral("CONTROLLI/M_GESOFF.ini"));
    const QByteArray testo = "[AREA]\r\nAREA= " + m_txt.path().toUtf8() + " \r\n[ALTRO]\r\nPrezzo=2\r\n";
    for (const auto &[file, contenuto] :
         {std::pair{schede, testo}, std::pair{controlli, QByteArray("[AREA]\r\nAREA=C:\\ALTROVE\r\n")}}) {
        QFile ini(file);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(contenuto);
    }
    ui::openForm(FM_GESOFF);
    ASSERT_NE(FM_GESOFF, nullptr);
    f = FM_GESOFF;
    QFile copia(controlli);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), testo);
    EXPECT_EQ(f->Scheda().cartella_file, m_txt.path());
    EXPECT_EQ(f->Scheda().opzione_prezzo, 0);
    QFile::remove(schede);
}

TEST_F(GestioneSchedeOfficina, SaveTellsTheSheetBeingUpdated)
{
    carica_sette();
    ASSERT_TRUE(f->Caricato);
    // Read when the reprint is asked, after the writes.
    QStringList stati;
    e->servizi.prompts.onCall = [&](const ui::PromptCall &) { stati << f->SB_INFO->panelText(0); };
    e->servizi.prompts.answers = {ui::IDNO};
    press(f->ED_SIGLA, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    e->servizi.prompts.onCall = nullptr;
    EXPECT_TRUE(stati.contains(QStringLiteral(" Aggiornamento Scheda n° 7 del 01.03.2025 in corso...")))
        << stati.join(u'|').toStdString();
}

// The labour grid: its two bands, and Enter from the mechanic or its name
// to the date, after the minutes on to the next row.
TEST_F(GestioneSchedeOfficina, LabourGridBandsAndEnterMoves)
{
    QStringList bande;
    for (const ui::GridBand &b : f->DBG_ORE->bands())
        bande << b.caption;
    EXPECT_EQ(bande, (QStringList{"MECCANICO", "Manodopera"}));
    ASSERT_TRUE(f->DBG_ORE->nextColumn);
    const std::pair<int, int> mosse[] = {{0, 2}, {1, 2}, {2, 3}, {3, 4}, {4, 0}};
    for (auto [da, a] : mosse)
        EXPECT_EQ(f->DBG_ORE->nextColumn(1, da), a) << da;
}

// The number cells in their pictures: quantity and price without trailing
// zeros, the amount with the thousands point and two decimals, a zero
// blank; a labour code's quantity fills its worked hours.
TEST_F(GestioneSchedeOfficina, LineCellsShowTheirPicturesAndLabourQuantityFillsTheHours)
{
    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    ui::WorkGrid *g = f->DBG_ORD;
    const auto testo = [g](int r, const char *colonna) {
        return g->model()
            ->index(r, g->columnByName(QStringLiteral("DBG_OFF") + QString::fromLatin1(colonna)))
            .data(Qt::DisplayRole)
            .toString();
    };
    // A1: 1.234,5 x 10 less 10 % = 11.110,50.
    int r = nuova(g);
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(riga(r, "QTA", QStringLiteral("1234,5")));
    ASSERT_TRUE(riga(r, "PREZZO", QStringLiteral("10")));
    const std::pair<const char *, const char *> attesi[] = {
        {"QTA", "1.234,5"}, {"PREZZO", "10"}, {"IMPORTO", "11.110,50"}, {"SCONTO1", "10"}, {"SCONTO2", ""},
        {"SCONTOLIST", ""}, {"ORE", ""}};
    for (const auto &[colonna, atteso] : attesi)
        EXPECT_EQ(testo(r, colonna), QString::fromLatin1(atteso)) << colonna;

    // MANOD: 2,5 typed as quantity are its hours too; a later quantity
    // leaves the hours as they are.
    r = nuova(g);
    ASSERT_TRUE(riga(r, "TIPO", QStringLiteral("V")));
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("MANOD")));
    ASSERT_TRUE(riga(r, "QTA", QStringLiteral("2,5")));
    Tabella &b = f->Scheda().Buffer();
    b.Go(uint32_t(r + 1));
    EXPECT_DOUBLE_EQ(b.GetDouble("ORE"), 2.5);
    EXPECT_EQ(testo(r, "ORE"), QStringLiteral("2,5"));
    EXPECT_EQ(testo(r, "IMPORTO"), QStringLiteral("100,00"));
    ASSERT_TRUE(riga(r, "QTA", QStringLiteral("3")));
    b.Go(uint32_t(r + 1));
    EXPECT_DOUBLE_EQ(b.GetDouble("ORE"), 2.5);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 3);
}

// A new code or kind, or a special code typed over a line, starts it
// afresh (quantity and warranty too) and takes its old amount out of the
// totals; only ".1", ".2", ".3" and ".5" are taken as typed special lines.
TEST_F(GestioneSchedeOfficina, ChangedCodeOrKindStartsTheLineAfresh)
{
    Dati_gesoff &d = *e;
    aggiungi(d.articoli, {{"CODICE", QStringLiteral("A2")},
                          {"DESC", QStringLiteral("CANDELA")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"PREZZO_1", 10}});
    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    Scheda_lavoro &s = f->Scheda();
    Tabella &b = s.Buffer();
    const int r = nuova(f->DBG_ORD);
    const auto rifai_a1 = [&] {
        ASSERT_TRUE(riga(r, "TIPO", QStringLiteral("A")));
        ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("A1")));
        ASSERT_TRUE(riga(r, "QTA", QStringLiteral("5")));
        ASSERT_TRUE(riga(r, "GARANZIA", QStringLiteral("")));
        // 5 x 15,00 less 10 % = 67,50.
        ASSERT_DOUBLE_EQ(s.correnti.merce, 67.5);
    };
    struct Caso
    {
        const char *colonna, *valore, *tipo, *articolo, *desc;
    } const casi[] = {
        {"ARTICOLO", "A2", "A", "A2", "CANDELA"}, {"TIPO", "V", "V", "", ""}, {"ARTICOLO", ".1", "V", ".1", ""}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + " " + c.valore);
        rifai_a1();
        ASSERT_TRUE(riga(r, c.colonna, QString::fromLatin1(c.valore)));
        b.Go(uint32_t(r + 1));
        EXPECT_EQ(b.GetTrimString("TIPO"), QString::fromLatin1(c.tipo));
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QString::fromLatin1(c.articolo));
        EXPECT_EQ(b.GetTrimString("DESC"), QString::fromLatin1(c.desc));
        EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 0);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 0);
        EXPECT_DOUBLE_EQ(s.correnti.merce, 0);
        EXPECT_DOUBLE_EQ(s.correnti.spese, 0);
        EXPECT_DOUBLE_EQ(s.correnti.quantita, 0);
    }
    // The same special code again keeps what the line holds.
    ASSERT_TRUE(riga(r, "IMPORTO", QStringLiteral("12")));
    ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral(".1")));
    b.Go(uint32_t(r + 1));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 12);
    EXPECT_DOUBLE_EQ(s.correnti.spese, 12);
    // ".4" is no special line to type: it is looked up as a code, not
    // found, and the list closed without a choice.
    QStringList liste;
    Ganci_lib().liste.lista = [&liste](Tabella &, const Parametri_lista &l) {
        liste << l.titolo;
        return 0;
    };
    EXPECT_FALSE(riga(r, "ARTICOLO", QStringLiteral(".4")));
    Ganci_lib().liste.lista = nullptr;
    EXPECT_EQ(liste, QStringList{QStringLiteral("Articoli Vari")});
    b.Go(uint32_t(r + 1));
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".1"));
}

// A miscellaneous code typed on the last line offers its additional
// descriptions as comment lines: No adds none, Yes adds each one given.
TEST_F(GestioneSchedeOfficina, MiscellaneousCodeOffersItsAdditionalDescriptions)
{
    aggiungi(e->artvar, {{"CODICE", QStringLiteral("TAGL")},
                         {"DESC", QStringLiteral("TAGLIANDO")},
                         {"ALIQUOTA", QStringLiteral("22")},
                         {"PREZZO", 50},
                         {"DESC1", QStringLiteral("CAMBIO OLIO")},
                         {"DESC3", QStringLiteral("CONTROLLO FRENI")}});
    f->ME_DATA->setDate(Data_scheda);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    Tabella &b = f->Scheda().Buffer();
    for (const int risposta : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(risposta);
        const uint32_t prima = b.RecCount();
        const int r = nuova(f->DBG_ORD);
        e->servizi.prompts.answers = {risposta};
        ASSERT_TRUE(riga(r, "TIPO", QStringLiteral("V")));
        ASSERT_TRUE(riga(r, "ARTICOLO", QStringLiteral("TAGL")));
        pump();
        EXPECT_EQ(ultimo(), QStringLiteral("Attenzione ! Si vogliono riportare le descrizioni aggiuntive ?"));
        QStringList righe;
        for (uint32_t i = prima + 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            righe << b.GetTrimString("TIPO") + u'|' + b.GetTrimString("ARTICOLO") + u'|' + b.GetTrimString("DESC");
        }
        QStringList attese{QStringLiteral("V|TAGL|TAGLIANDO")};
        if (risposta == ui::IDYES)
            attese << QStringLiteral("V|.3|CAMBIO OLIO") << QStringLiteral("V|.3|CONTROLLO FRENI");
        EXPECT_EQ(righe, attese);
    }
}

// The line panel of the sheet: the committed quantity without the
// workshop's own, which has its label; available = stock + ordered -
// committed.
TEST_F(GestioneSchedeOfficina, LinePanelKeepsTheWorkshopCommitmentApart)
{
    modifica(e->articoli, e->a1, {{"GIACENZA", 10}, {"IMPEGNATO", 2}, {"ORDINATO", 1}});
    e->articoli.Unlock(0);
    carica_sette();
    ASSERT_TRUE(f->Caricato);
    scheda(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    pump();
    const auto etichetta = [this](const char *nome) {
        auto *l = f->findChild<QLabel *>(QString::fromLatin1(nome));
        return l ? l->text() : QStringLiteral("?");
    };
    EXPECT_EQ(etichetta("LB_D_IMPEGNATO"), QStringLiteral("2"));
    EXPECT_EQ(etichetta("LB_D_IMPE_PROD"), QStringLiteral("3"));
    EXPECT_EQ(etichetta("LB_D_QTADIS"), QStringLiteral("9"));
}

// An invoiced sheet's lines are neither marked nor removed; an open one's
// are (Delete twice leaves the line and the totals as they were).
TEST_F(GestioneSchedeOfficina, InvoicedSheetLinesTakeNoDelete)
{
    Dati_gesoff &d = *e;
    const auto entra = [&] {
        carica_sette();
        ASSERT_TRUE(f->Caricato);
        scheda(f->TS_CORPO);
        ASSERT_TRUE(f->Nel_corpo());
        f->DBG_ORD->setFocus();
        pump();
    };
    entra();
    Tabella &b = f->Scheda().Buffer();
    const double merce = f->Scheda().correnti.merce;
    ASSERT_DOUBLE_EQ(merce, 36);
    press(f->DBG_ORD, Qt::Key_Delete);
    b.Go(1);
    EXPECT_EQ(b.GetInteger("ELIMINATO"), 1);
    EXPECT_DOUBLE_EQ(f->Scheda().correnti.merce, 0);
    press(f->DBG_ORD, Qt::Key_Delete);
    b.Go(1);
    EXPECT_EQ(b.GetInteger("ELIMINATO"), 0);
    EXPECT_DOUBLE_EQ(f->Scheda().correnti.merce, merce);
    f->Domanda_uscita_attiva = false;
    scheda(f->TS_DATI);
    press(f->ED_SIGLA, Qt::Key_F4);
    ASSERT_FALSE(f->Caricato);

    modifica(d.officina, d.sette, {{"STATO", QStringLiteral("F")}, {"NUMDOC", 55}, {"DATADOC", Data_scheda}});
    d.officina.Unlock(0);
    entra();
    Tabella &c = f->Scheda().Buffer();
    const double fatturata = f->Scheda().correnti.merce;
    for (const Qt::KeyboardModifiers m :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        press(f->DBG_ORD, Qt::Key_Delete, m);
        ASSERT_EQ(c.RecCount(), 1u);
        c.Go(1);
        EXPECT_EQ(c.GetInteger("ELIMINATO"), 0) << int(m);
        EXPECT_DOUBLE_EQ(f->Scheda().correnti.merce, fatturata);
    }
}

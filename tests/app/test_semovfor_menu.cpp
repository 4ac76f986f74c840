// The supplier documents against the accounting program's VAT registrations,
// reached from the main menu: the missing MOVIV file, the grid grouped by
// supplier with each load beside its registration, the registrations-only
// supplier left out on request, and the print read back from its PDF.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_semovfor.h"
#include "lib/archivi/sessione.h"
#include "platform/report/designer.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_partner.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>

using namespace vorn;
using namespace vorn::test;

namespace {

// Verdi (40/1): three loads (valued, with a document number), two
// registrations, so the third load stands alone; Bianchi (40/2):
// registrations only. A load of a causal without value and one without a
// document number are left out by the default selection.
class MenuDocumentiFornitori : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // Serves both as the templates folder of the session and as the place given to stampe; it
    // starts empty, so a template is found there only if a test writes it.
    QTemporaryDir cartella;
    // Created at the end of SetUp() and released in TearDown() before the menu; testi gathers one
    // text per print.
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Area_modelli = cartella.path();
        Tabella fornitor, movmag, causali;
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("VERDI SRL")}});
        // By code Verdi comes first, by name Bianchi does, so the order of the grid tells which
        // one was used.
        aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("BIANCHI SPA")}});
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        aggiungi(causali, {{"CODICE", 1},
                           {"DESC", QStringLiteral("CARICO DA FORNITORE")},
                           {"TIPO", QStringLiteral("C")},
                           {"CAR_VALORE", QStringLiteral("+")}});
        aggiungi(causali, {{"CODICE", 2}, {"DESC", QStringLiteral("CARICO OMAGGIO")}, {"TIPO", QStringLiteral("C")}});
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        // Loads 11 to 13 pass the default selection. Load 14 has causal 2, whose CAR_VALORE is
        // blank, and load 15 has document 0, so neither may reach the grid; their amounts, 999 and
        // 888, would stand out if they did. Their days still count for the dates the form
        // proposes: 5 March comes from load 11 and 22 March from load 15.
        const struct
        {
            int numero, causale, documento, giorno;
            double imponibile, iva;
        } carichi[] = {{11, 1, 501, 5, 100, 22},
                       {12, 1, 502, 10, 200, 44},
                       {13, 1, 503, 20, 300, 66},
                       {14, 2, 504, 21, 999, 0},
                       {15, 1, 0, 22, 888, 0}};
        for (const auto &c : carichi)
            aggiungi(movmag, {{"N_REGISTRA", c.numero},
                              {"DATA_REG", QDate(2025, 3, c.giorno)},
                              {"CAUSALE", c.causale},
                              {"MMCC", 40},
                              {"SSSS", 1},
                              {"N_DOCUMENT", c.documento},
                              {"DATA_DOC", QDate(2025, 3, c.giorno)},
                              {"TIMP", c.imponibile},
                              {"TIVA", c.iva}});
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    // The accounting program's VAT movements in the company's year folder.
    void crea_moviv()
    {
        // The form looks for the file in Area_1. Until this method runs there is none, which the
        // first test uses to get the message.
        const QString file = QDir(Sessione_corrente().Area_1).filePath(QStringLiteral("MOVIV.DBF"));
        Table t;
        t.CreateNew(file.toStdString());
        // Each entry is name, type, length and decimals; the list type is spelled out because bare
        // braces give auto nothing to deduce from.
        for (const auto &[n, tipo, l, d] :
             std::initializer_list<std::tuple<const char *, char, int, int>>{{"MI_NUMREG", 'N', 6, 0},
                                                                             {"MI_DATAREG", 'D', 8, 0},
                                                                             {"MI_CAUSALE", 'N', 3, 0},
                                                                             {"MI_MMCC", 'N', 4, 0},
                                                                             {"MI_SSSS", 'N', 4, 0},
                                                                             {"MI_NUMDOC", 'N', 6, 0},
                                                                             {"MI_DATADOC", 'D', 8, 0},
                                                                             {"MI_TIPOREG", 'N', 2, 0},
                                                                             {"MI_IMPONIB", 'N', 15, 2},
                                                                             {"MI_IVA", 'N', 15, 2}})
            t.CreateField(QString::fromLatin1(n), tipo, l, d);
        t.CreateExec();
        // The rows are appended under an exclusive open, so the table must be closed again before
        // the form can open it.
        Table::OpenOptions o;
        o.exclusive = true;
        t.Open(file.toStdString(), {}, o);
        // Registration 101 is split over two rows, 60 + 40 taxable and 13.2 + 8.8 VAT, which
        // together equal load 11 with 100 and 22. Documents 501 and 502 agree with loads 11 and 12
        // although their dates are a day later, so the pairing cannot ask for equal dates. No row
        // carries 503. Registration 105 has type 5, which the form ignores, while types 0, 1 and
        // 20 are kept.
        const struct
        {
            int numero, ssss, documento, giorno, tipo;
            double imponibile, iva;
        } righe[] = {{101, 1, 501, 6, 1, 60, 13.2},     {101, 1, 501, 6, 1, 40, 8.8}, {102, 1, 502, 11, 0, 200, 44},
                     {103, 2, 901, 7, 20, 55.5, 12.21}, {104, 2, 902, 8, 1, 10, 2.2}, {105, 2, 903, 9, 5, 1, 1}};
        for (const auto &r : righe) {
            t.AppendBlank();
            t.ReplaceDouble("MI_NUMREG", r.numero);
            t.ReplaceDate("MI_DATAREG", QDate(2025, 3, r.giorno));
            t.ReplaceDouble("MI_CAUSALE", 7);
            t.ReplaceDouble("MI_MMCC", 40);
            t.ReplaceDouble("MI_SSSS", r.ssss);
            t.ReplaceDouble("MI_NUMDOC", r.documento);
            t.ReplaceDate("MI_DATADOC", QDate(2025, 3, r.giorno));
            t.ReplaceDouble("MI_TIPOREG", r.tipo);
            t.ReplaceDouble("MI_IMPONIB", r.imponibile);
            t.ReplaceDouble("MI_IVA", r.iva);
            t.Commit();
        }
        t.Close();
    }
    void TearDown() override
    {
        // The form goes first, then the prints and the menu. cartella is a member, so the folder
        // outlives them and is removed only with the fixture.
        if (FM_SEMOVFOR)
            FM_SEMOVFOR->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // "load-registration" per grid row ("13-" a load alone).
    static QStringList coppie(Lista_selezione &l)
    {
        QStringList t;
        const int m = l.Colonna(QStringLiteral("NREG_M")), z = l.Colonna(QStringLiteral("NREG_Z"));
        // The row number is the distance of r from the first row, which needs rows() to return the
        // same contiguous storage at each call. An empty grid never enters the loop, so front() is
        // not reached. A side without a number shows as empty text: registration 103 alone gives
        // -103.
        for (const ui::RowsetModel::Row &r : l.Righe().rows())
            t << l.Righe().data(l.Righe().index(int(&r - &l.Righe().rows().front()), m), Qt::DisplayRole).toString() +
                     u'-' +
                     l.Righe()
                         .data(l.Righe().index(int(&r - &l.Righe().rows().front()), z), Qt::DisplayRole)
                         .toString();
        return t;
    }
};

} // namespace

TEST_F(MenuDocumentiFornitori, LoadsBesideRegistrationsSupplierBySupplier)
{
    m->Clic_voce(QStringLiteral("SEMOVFOR"));
    pump();
    TFM_SEMOVFOR *f = FM_SEMOVFOR;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Fornitori - Verifica documenti tra Vorn e Qel"));
    EXPECT_EQ(f->ME_DATAINI->dateText(), u"05.03.2025");
    EXPECT_EQ(f->ME_DATAFINC->dateText(), u"22.03.2025");

    // With no MOVIV.DBF yet, F10 only gives the message. The form stays open and the same F10
    // succeeds once the file is there, so the file is looked for at each confirmation and not once
    // on opening.
    press(f->ME_DATAFINC, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Il file dei Movimenti IVA è inesistente. Impossibile proseguire."));
    EXPECT_FALSE(f->Risultato());

    crea_moviv();
    press(f->ME_DATAFINC, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // Bianchi first by name: its two registrations alone (type 5 ignored);
    // Verdi's two registrations beside its first two loads.
    EXPECT_EQ(coppie(*f->Lista()), (QStringList{"-103", "-104", "11-101", "12-102", "13-"}));
    const int imp = f->Lista()->Colonna(QStringLiteral("TIMP_Z"));
    // Row 2 counting from 0 is 11-101; 100,00 is the sum of its two MOVIV rows, where one alone
    // would show 60,00 or 40,00.
    EXPECT_EQ(f->Lista()->Righe().data(f->Lista()->Righe().index(2, imp), Qt::DisplayRole).toString().trimmed(),
              u"100,00");

    f->TB_PRINTClick();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1);
    const QString pdf = stampe->testi.back();
    EXPECT_TRUE(pdf.contains(u"FORNITORI - VERIFICA DOCUMENTI TRA VORN e QEL")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"Nota di Credito")) << pdf.toStdString();
    // The group's heading: the name, two blanks, the account.
    QStringList parole;
    // The words are joined with a single blank, so the two blanks of the heading appear as one in
    // the search.
    for (const Parola_pdf &p : Parole_pdf(stampe->file(0)))
        parole << p.testo;
    EXPECT_TRUE(parole.join(u' ').contains(u"VERDI SRL 40/1")) << parole.join(u' ').toStdString();
    // An empty difference means the template file and the built-in layout agree; changing one
    // without the other fails here.
    EXPECT_EQ(Differenza_modello(QStringLiteral("Fornitori - Verifica documenti tra vorn e qel.RTM"),
                                 TFM_SEMOVFOR::Layout_interno()),
              QString());

    // Only the suppliers moved here: Bianchi goes.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    f->CB_SELQEL->setCurrentIndex(1);
    press(f->ME_DATAFINC, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato());
    // Load 13 has no registration either, yet it stays: what is left out is the supplier without
    // loads, not the unpaired row.
    EXPECT_EQ(coppie(*f->Lista()), (QStringList{"11-101", "12-102", "13-"}));
}

// The designer opens from the pictures beside both initial registration
// dates and the processing date, as from the one beside the order.
TEST_F(MenuDocumentiFornitori, TheDesignerOpensFromEveryPicture)
{
    m->Clic_voce(QStringLiteral("SEMOVFOR"));
    pump();
    TFM_SEMOVFOR *f = FM_SEMOVFOR;
    ASSERT_NE(f, nullptr);
    // The session's folder was the empty temporary one; from here it is the one holding the real
    // templates, set before the first click.
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    for (QWidget *accanto : {static_cast<QWidget *>(f->ME_DATAINI), static_cast<QWidget *>(f->ME_DATAINIC),
                             static_cast<QWidget *>(f->ME_DATAELAB)}) {
        // The picture is the one on the field's row, right of it.
        QToolButton *immagine = nullptr;
        // Several buttons share this tooltip, so the row decides: the vertical centres, both in
        // form coordinates, must differ by less than 4 pixels. Centres are compared because field
        // and button may differ in height.
        for (QToolButton *b : f->findChildren<QToolButton *>())
            if (b->toolTip() == u"Modifica il modello di stampa" && b->isVisible() &&
                std::abs(b->mapTo(f, QPoint(0, b->height() / 2)).y() -
                         accanto->mapTo(f, QPoint(0, accanto->height() / 2)).y()) < 4)
                immagine = b;
        ASSERT_NE(immagine, nullptr) << accanto->objectName().toStdString();
        int aperti = 0;
        // The handler is set before the click, which does not return while a modal window is open.
        // It closes whatever window comes up, so a message box in place of the designer leaves
        // aperti at 0 instead of blocking the test.
        driveModal({[&aperti](QWidget *w) {
            if (dynamic_cast<report::DesignerWindow *>(w))
                ++aperti;
            w->close();
        }});
        immagine->click();
        pump();
        EXPECT_EQ(aperti, 1) << accanto->objectName().toStdString();
    }
}

// A supplier whose account is missing from FORNITOR (40/3 between Verdi and
// Zeta): by code its load and registration stand paired under an empty name,
// first in name order; by name the empty name is outside the range.
TEST_F(MenuDocumentiFornitori, ASupplierMissingFromTheMasterStaysInByCode)
{
    crea_moviv();
    {
        Tabella fornitor, movmag;
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        // Zeta has no movements; its code 5 only widens the proposed range, so that 40/3 falls
        // inside it. With Verdi and Bianchi alone the range would end at 2.
        aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 5}, {"RAG_SOC", QStringLiteral("ZETA SNC")}});
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        aggiungi(movmag, {{"N_REGISTRA", 16},
                          {"DATA_REG", QDate(2025, 3, 12)},
                          {"CAUSALE", 1},
                          {"MMCC", 40},
                          {"SSSS", 3},
                          {"N_DOCUMENT", 601},
                          {"DATA_DOC", QDate(2025, 3, 12)},
                          {"TIMP", 50},
                          {"TIVA", 11}});
        Table moviv;
        Table::OpenOptions o;
        o.exclusive = true;
        moviv.Open(QDir(Sessione_corrente().Area_1).filePath(QStringLiteral("MOVIV.DBF")).toStdString(), {}, o);
        // Same document as load 16. MI_CAUSALE is left blank here, so the pair 16-106 does not
        // depend on it.
        moviv.AppendBlank();
        moviv.ReplaceDouble("MI_NUMREG", 106);
        moviv.ReplaceDate("MI_DATAREG", QDate(2025, 3, 13));
        moviv.ReplaceDouble("MI_MMCC", 40);
        moviv.ReplaceDouble("MI_SSSS", 3);
        moviv.ReplaceDouble("MI_NUMDOC", 601);
        moviv.ReplaceDate("MI_DATADOC", QDate(2025, 3, 12));
        moviv.ReplaceDouble("MI_TIPOREG", 0);
        moviv.ReplaceDouble("MI_IMPONIB", 50);
        moviv.ReplaceDouble("MI_IVA", 11);
        moviv.Commit();
        moviv.Close();
    }
    m->Clic_voce(QStringLiteral("SEMOVFOR"));
    pump();
    TFM_SEMOVFOR *f = FM_SEMOVFOR;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Fornitori().AE_ASSSS->text().trimmed(), u"5");
    press(f->ME_DATAFINC, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    EXPECT_EQ(coppie(*f->Lista()), (QStringList{"16-106", "-103", "-104", "11-101", "12-102", "13-"}));

    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    f->Fornitori().CB_TIPOORD->setCurrentIndex(1);
    press(f->ME_DATAFINC, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    EXPECT_EQ(coppie(*f->Lista()), (QStringList{"-103", "-104", "11-101", "12-102", "13-"}));
}

// The personal copy of the template goes first when it exists.
TEST_F(MenuDocumentiFornitori, ThePersonalCopyOfTheTemplatePrints)
{
    crea_moviv();
    const QString nome = QStringLiteral("Fornitori - Verifica documenti tra vorn e qel.RTM");
    QFile modello(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome);
    ASSERT_TRUE(modello.open(QIODevice::ReadOnly));
    const QByteArray testo = modello.readAll();
    QFile copia(QDir(cartella.path()).filePath(nome)),
        personale(QDir(cartella.path()).filePath(QStringLiteral("PER_") + nome));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly) && personale.open(QIODevice::WriteOnly));
    copia.write(testo);
    const QByteArray titolo = "FORNITORI - VERIFICA DOCUMENTI TRA VORN e QEL";
    // Without this check a changed title would make replace() do nothing, and the two copies would
    // be the same text.
    ASSERT_TRUE(testo.contains(titolo));
    personale.write(QByteArray(testo).replace(titolo, "COPIA PERSONALE"));
    // Writes are buffered, so both files are closed before the form can read them.
    copia.close();
    personale.close();
    m->Clic_voce(QStringLiteral("SEMOVFOR"));
    pump();
    TFM_SEMOVFOR *f = FM_SEMOVFOR;
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAFINC, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    f->TB_PRINTClick();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1);
    // The plain copy lies in the same folder with the usual title, so this text can only come from
    // the PER_ file.
    EXPECT_TRUE(stampe->testi.back().contains(u"COPIA PERSONALE")) << stampe->testi.back().toStdString();
}

// TFM_GESFTR: mail of the page "Stampa / Email": the customers chosen and
// their addresses corrected in DBG_STA (for this run only; the customer
// records stay as they are), then " Invio EMAIL" sends each chosen customer
// one message with the PDF copies of its invoices of the run, by ordinary
// or certified mail, and its row records what was sent.

#include "documents/vendite/gesftr_interno.h"

#include "lib/controlli/controlli.h"
#include "lib/documenti/base/email_documento.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>

namespace vorn {

namespace {

// One customer's invoices of the run with a PDF copy to attach.
struct Allegati_cliente
{
    QStringList file;
    int primo = 0, ultimo = 0;
    QString sezionale{}, data{}, tipo{};
};

// "120 - 125 del 14.02.2024", "125/B del 14.02.2024".
QString Riferimento_email_gesftr(const Allegati_cliente &a)
{
    QString r = QString::number(a.primo);
    if (a.file.size() > 1)
        r += QStringLiteral(" - ") + QString::number(a.ultimo);
    if (!a.sezionale.isEmpty())
        r += QLatin1Char('/') + a.sezionale;
    return r + QStringLiteral(" del ") + a.data;
}

} // namespace

void TFM_GESFTR::Prepara_email()
{
    MENU_EMAIL = new QMenu(TB_STAEMA);
    MENU_EMAIL->setObjectName(QStringLiteral("MENU_EMAIL"));
    MS_EMA1 = MENU_EMAIL->addAction(QStringLiteral("indirizzo EMAIL Normale"));
    MS_EMA1->setObjectName(QStringLiteral("MS_EMA1"));
    MENU_EMAIL->addSeparator();
    MS_EMA2 = MENU_EMAIL->addAction(QStringLiteral("indirizzo EMAIL PEC"));
    MS_EMA2->setObjectName(QStringLiteral("MS_EMA2"));
    connect(MS_EMA1, &QAction::triggered, this, [this] { MS_EMAILClick(1); });
    connect(MS_EMA2, &QAction::triggered, this, [this] { MS_EMAILClick(2); });
    TB_STAEMA->setMenu(MENU_EMAIL);
    TB_STAEMA->setPopupMode(QToolButton::InstantPopup);

    DBG_STA->canEdit = [this](uint32_t record, const QString &campo) { return DBG_STAEditing(record, campo); };
    DBG_STA->validate = [this](uint32_t record, const QString &campo, QString &testo) {
        return DBG_STAValidate(record, campo, testo);
    };
    connect(DBG_STA, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == DBG_STA->columnByName(QStringLiteral("DBG_STASELEZIONA")))
            DBG_STADblClick();
    });
    DBG_STA->header()->setSectionsClickable(true);
    connect(DBG_STA->header(), &QHeaderView::sectionClicked, this, [this](int c) { DBG_STAColumnClick(c); });
}

void TFM_GESFTR::DBG_STADblClick()
{
    Tabella &clisel = *m->lavoro.clisel;
    const uint32_t record = DBG_STA->currentRecNo();
    if (record == 0 || DBG_STA->currentIndex().column() != DBG_STA->columnByName(QStringLiteral("DBG_STASELEZIONA")))
        return;
    try {
        clisel.Go(record);
        const bool ema = clisel.GetLogical("INVIATAEMA"), pec = clisel.GetLogical("INVIATAPEC");
        if ((ema && pec) || !clisel.GetLogical("FILEOK"))
            return;
        const bool scelto = clisel.GetLogical("SELEZIONA");
        if (!scelto) {
            const bool err_ema = clisel.GetLogical("ERREMA") && !ema, err_pec = clisel.GetLogical("ERRPEC") && !pec;
            if (err_ema && err_pec) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nEMAIL NORMALE e EMAIL PEC errate o non specificate."
                                                "\n\nImpossibile selezionare il Cliente."));
                return;
            }
            if (err_ema)
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nEMAIL NORMALE errata o non specificata.\n\nNon "
                                                "sarà possibile inviare Email normali per questo Cliente."));
            if (err_pec)
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nEMAIL PEC errata o non specificata.\n\nNon sarà "
                                                "possibile inviare Email PEC per questo Cliente."));
        }
        clisel.Go(record);
        clisel.Rlock();
        clisel.ReplaceLogical("SELEZIONA", !scelto);
        clisel.Commit();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    DBG_STA->reload();
}

void TFM_GESFTR::DBG_STAColumnClick(int colonna)
{
    if (colonna != DBG_STA->columnByName(QStringLiteral("DBG_STASELEZIONA")) || !m->generazione_finita)
        return;
    const bool tutti = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), QStringLiteral(" Email "),
                                          {QStringLiteral("Seleziona tutti (se E-mail corretta)"),
                                           QStringLiteral("Diseleziona tutti")}) == 1;
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    Tabella &clisel = *m->lavoro.clisel;
    DBG_STA->attachTable(nullptr);
    try {
        clisel.SetOrder(0);
        for (clisel.GoTop(); !clisel.Eof(); clisel.Skip()) {
            const bool ema = !clisel.GetLogical("INVIATAEMA") && !clisel.GetLogical("ERREMA");
            const bool pec = !clisel.GetLogical("INVIATAPEC") && !clisel.GetLogical("ERRPEC");
            clisel.Rlock();
            clisel.ReplaceLogical("SELEZIONA", tutti && clisel.GetLogical("FILEOK") && (ema || pec));
            clisel.Commit();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    Mostra_clienti_stampa();
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
}

bool TFM_GESFTR::DBG_STAKeyDown(QKeyEvent *e)
{
    const int k = e->key();
    const bool riposo = !DBG_STA->editorOpen();
    if (k == Qt::Key_F10 || k == Qt::Key_Insert)
        return true;
    if (riposo && k == Qt::Key_Escape)
        return true;
    if (riposo && (k == Qt::Key_Return || k == Qt::Key_Enter) &&
        DBG_STA->currentIndex().column() == DBG_STA->columnByName(QStringLiteral("DBG_STASELEZIONA"))) {
        DBG_STADblClick();
        return true;
    }
    return false;
}

bool TFM_GESFTR::DBG_STAEditing(uint32_t record, const QString &campo)
{
    if (campo != u"EMAIL_1" && campo != u"EMAIL_PEC" && campo != u"CORTESE")
        return false;
    try {
        Tabella &clisel = *m->lavoro.clisel;
        clisel.Go(record);
        if (campo == u"EMAIL_1")
            return !clisel.GetLogical("INVIATAEMA");
        if (campo == u"EMAIL_PEC")
            return !clisel.GetLogical("INVIATAPEC");
        return true;
    } catch (const TableError &) {
        return false;
    }
}

bool TFM_GESFTR::DBG_STAValidate(uint32_t record, const QString &campo, QString &testo)
{
    testo = testo.trimmed();
    if (campo == u"CORTESE")
        return true;
    const bool normale = campo == u"EMAIL_1";
    try {
        Tabella &clisel = *m->lavoro.clisel;
        clisel.Go(record);
        const bool errato = testo.isEmpty() || !Controllo_email(testo);
        // The other channel: usable while its address is right and unsent.
        const bool altro_fuori = clisel.GetLogical(normale ? "ERRPEC" : "ERREMA") ||
                                 clisel.GetLogical(normale ? "INVIATAPEC" : "INVIATAEMA");
        clisel.Rlock();
        clisel.ReplaceLogical(normale ? "ERREMA" : "ERRPEC", errato);
        clisel.ReplaceLogical("SELEZIONA", !(errato && altro_fuori));
        clisel.Commit();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

void TFM_GESFTR::MS_EMAILClick(int canale)
{
    if (!m->generazione_finita)
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nInvio EMAIL delle Fatture Differite generate\nper i Clienti "
                                       "selezionati.\n\nConfermi ?"),
                        QStringLiteral("Fatturazione Differita"), 292) != Si)
        return;
    const bool pec = canale == 2;
    const char *inviata = pec ? "INVIATAPEC" : "INVIATAEMA";
    Tabelle_differite &l = m->lavoro;
    Tabella &fat = *l.fatture, &clisel = *l.clisel;
    Tabella &clienti = Tabella_di(QStringLiteral("CLIENTI"));

    TB_TASTI->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SB_INFO->setPanelText(0, QStringLiteral(" Elaborazione in corso ..."));
    SB_INFO->setPanelText(1, QString());
    DBG_STA->attachTable(nullptr);
    try {
        clisel.SetOrder(0);
        fat.SetOrder(0);
        fat.Refresh();
        ProgressBar1->setRange(0, std::max(1, int(fat.RecCount())));
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        fat.GoTop();
        while (!fat.Eof()) {
            const int mmcc = fat.GetInteger("MMCC"), ssss = fat.GetInteger("SSSS");
            // The customer's row, the first with its account.
            uint32_t riga = 0;
            for (clisel.GoTop(); !clisel.Eof(); clisel.Skip())
                if (clisel.GetInteger("MMCC") == mmcc && clisel.GetInteger("SSSS") == ssss) {
                    riga = clisel.RecNo();
                    break;
                }
            bool da_inviare = false;
            QString indirizzo, cortese;
            uint32_t record_cliente = 0;
            if (riga > 0) {
                clisel.Go(riga);
                da_inviare =
                    clisel.GetLogical("SELEZIONA") && clisel.GetLogical("FILEOK") && !clisel.GetLogical(inviata);
                indirizzo = clisel.GetTrimString(pec ? "EMAIL_PEC" : "EMAIL_1");
                if (!pec)
                    cortese = clisel.GetTrimString("CORTESE");
                record_cliente = uint32_t(std::max(0, clisel.GetInteger("PUNTACLI")));
            }
            // Its invoices, consecutive in the run.
            Allegati_cliente a;
            for (; !fat.Eof() && fat.GetInteger("MMCC") == mmcc && fat.GetInteger("SSSS") == ssss; fat.Skip()) {
                ProgressBar1->setValue(int(fat.RecNo()));
                const int numero = int(fat.GetLong("NUMERO"));
                const QDate data = fat.GetDate("DATA");
                const QString tipo = fat.GetTrimString("TIPO_CAUSA").toUpper();
                const QString sezionale = fat.GetTrimString("SEZIONALE");
                const QString pdf =
                    QDir(Cartella_pdf)
                        .filePath(Nome_pdf_fattura(numero, data, sezionale, fat.GetInteger("CONTADOC"), tipo));
                if (!da_inviare || !QFileInfo(pdf).isFile())
                    continue;
                // The reference names the invoices attached.
                a.file << pdf;
                if (a.file.size() == 1)
                    a.primo = numero;
                a.ultimo = numero;
                a.sezionale = sezionale;
                a.data = Data_testo(data);
                a.tipo = tipo;
            }
            if (a.file.isEmpty())
                continue;
            Email_documento e;
            e.indirizzi = QStringList{indirizzo};
            e.cortese = cortese;
            if (a.file.size() == 1)
                e.file = a.file.front();
            else
                e.allegati = a.file;
            e.impostazioni = QStringLiteral("MAILFATTURE");
            e.modello = QStringLiteral("FATTURA EMAIL");
            e.tipo = a.tipo;
            e.numero = Riferimento_email_gesftr(a);
            e.canale = canale;
            e.clienti = &clienti;
            e.record_cliente = record_cliente;
            e.avanzamento = m->avanzamento.get();
            e.conferma = false;
            if (Invia_email_documento(e)) {
                clisel.Go(riga);
                clisel.Rlock();
                clisel.ReplaceLogical(inviata, true);
                clisel.Commit();
            }
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    ProgressBar1->hide();
    ProgressBar1->setValue(0);
    Mostra_clienti_stampa();
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Clienti per Email"));
    SB_INFO->setPanelText(1, QString());
    TB_TASTI->setEnabled(true);
}

} // namespace vorn

// "F7 - Acconti": the order's down payments on DBG_ACC over _ORDACCC, with
// the four running totals kept by every change.
#include "documents/ordini/strumenti_gesorc.h"
#include "documents/ordini/u_gesorc.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vorn {

namespace {

// Rounds to two decimals before applying the picture and trims the padding, so grid cells and
// footer labels show an amount the same way.
QString Testo_totale(double valore)
{
    return Formatta_picture(Arrotonda(2, valore), {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2})
        .trimmed();
}

// Reads a flag through the grid's field accessor v. Only the value 1 counts as on.
bool Acceso(const std::function<QVariant(const QString &)> &v, const char *campo)
{
    return v(QString::fromLatin1(campo)).toDouble() == 1;
}

// The current row of _ORDACCC as the grid shows it (false: none).
bool Riga_acconto(TFM_GESORC &f)
{
    // A true result also leaves the buffer positioned on the grid's current record, and callers
    // read and write fields straight after it. Record 0 or one past RecCount is a row not stored
    // yet.
    Tabella &a = f.Ordine().Buffer_acconti();
    const uint32_t r = f.DBG_ACC->currentRecNo();
    if (f.DBG_ACC->rowCount() == 0 || r == 0 || r > a.RecCount())
        return false;
    a.Go(r);
    return true;
}

// Decides which cells open for editing from the state of the row, and moves the buffer to r when
// the row is stored.
bool Cella_acconto_modificabile(TFM_GESORC &f, uint32_t r, const QString &campo)
{
    Tabella &a = f.Ordine().Buffer_acconti();
    if (campo != u"NOTE" && campo != u"DATAINC" && campo != u"IMPORTO" && campo != u"IMPUTI")
        return false;
    // A row not stored yet opens only its note, so every new down payment starts there.
    if (r == 0 || r > a.RecCount())
        return campo == u"NOTE";
    a.Go(r);
    // Marked and posted rows are closed to editing altogether.
    if (a.GetInteger("ELIMINATO") == 1 || a.GetInteger("STATUS") == 1)
        return false;
    // Once invoiced, the amount and the collection date are frozen and only the used part and the
    // note can change. Before that the used part is closed, because only an invoiced amount can be
    // used.
    const bool fatturato = a.GetInteger("FATTURATO") == 1;
    if (fatturato && campo != u"IMPUTI" && campo != u"NOTE")
        return false;
    if (!fatturato && campo == u"IMPUTI")
        return false;
    // Without a note the other cells stay closed: on a row with an empty note DATAINC and IMPORTO
    // refuse, and they open once a note is stored.
    return !(a.GetTrimString("NOTE").isEmpty() && campo != u"NOTE");
}

// The typed value of a cell: stored with the totals moved, or refused.
bool Valore_acconto(TFM_GESORC &f, uint32_t r, const QString &campo, QString &testo)
{
    // testo is both input and output: an accepted amount comes back normalised, a refused date
    // comes back empty. Only IMPORTO and IMPUTI are written to the buffer here.
    Ordine_cliente &o = f.Ordine();
    Tabella &a = o.Buffer_acconti();
    if (r == 0 || r > a.RecCount())
        return false;
    a.Go(r);
    // A wrong date is refused with its editor emptied.
    if (campo == u"DATAINC") {
        const bool ok = Data_cella_griglia(testo);
        if (!ok)
            testo.clear();
        return ok;
    }
    if (campo != u"IMPORTO" && campo != u"IMPUTI")
        return true;
    // Rounding comes before the checks, so they judge the value that will be stored: with IMPORTO
    // 10, a typed use of 10.004 becomes 10.00 and passes.
    const double v = Arrotonda(2, Stringa_in_numero(testo));
    if (v < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire un importo minore di zero"));
        return false;
    }
    // The used part can equal the down payment but not exceed it, which keeps the remainder of an
    // edited row from going negative.
    if (campo == u"IMPUTI" && v > a.GetDouble("IMPORTO")) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Impossibile inserire un importo utilizzato maggiore dell'importo acconto"));
        return false;
    }
    // The row leaves the running totals with its old values, is changed, then enters again with
    // the new ones. Raising IMPORTO from 100 to 150 takes off 100 and adds 150. Writing the field
    // before the first call would take off the wrong amount.
    o.Conta_acconto(a, -1);
    a.ReplaceDouble(campo.toStdString(), v);
    a.Commit();
    o.Conta_acconto(a, 1);
    // The editor's text is replaced by the stored value with two decimals, so 12.5 comes back as
    // 12.50.
    testo = QString::number(v, 'f', 2);
    Mostra_totali_acconti(f);
    return true;
}

// Delete on a stored row: posted or invoiced rows need the administrator;
// Ctrl removes the row at once, plain Delete marks or restores it.
void Elimina_acconto(TFM_GESORC &f, bool fisica)
{
    if (!Riga_acconto(f))
        return;
    Ordine_cliente &o = f.Ordine();
    Tabella &a = o.Buffer_acconti();
    // The record number is kept because the buffer may be moved while the password dialog is open;
    // the row is selected again after it.
    const uint32_t r = a.RecNo();
    // The state before the change decides both the password and the sign used on the totals.
    // Restoring a marked row asks for no password.
    const bool vivo = a.GetInteger("ELIMINATO") == 0;
    if (vivo && !Sessione_corrente().Amministratore &&
        (a.GetInteger("STATUS") == 1 || a.GetInteger("FATTURATO") == 1)) {
        // A row both posted and invoiced is reported as posted.
        const QString perche = a.GetInteger("STATUS") == 1
                                   ? QStringLiteral("ATTENZIONE !\n\nAcconto già contabilizzato.")
                                   : QStringLiteral("ATTENZIONE !\n\nAcconto Fatturato.");
        if (!Richiesta_password_amministratore(QString(), perche, PSW_AMMINISTRATORE, QString()))
            return;
        a.Go(r);
    }
    if (fisica) {
        // A marked row already left the totals when it was marked, so only a live one is taken off
        // here; otherwise it would be subtracted twice.
        if (vivo)
            o.Conta_acconto(a, -1);
        a.Delete();
        a.Commit();
    } else {
        // Marking takes the amount off the totals and restoring puts it back, so marking and then
        // restoring leaves them as they were.
        o.Conta_acconto(a, vivo ? -1 : 1);
        a.ReplaceDouble("ELIMINATO", vivo ? 1 : 0);
        a.Commit();
    }
    f.DBG_ACC->reload();
    Mostra_totali_acconti(f);
}

// Double click on "Contabilizzato" or "Fatturato": the row changes class.
void Cambia_classe_acconto(TFM_GESORC &f, const QString &campo)
{
    if (!Riga_acconto(f))
        return;
    Ordine_cliente &o = f.Ordine();
    Tabella &a = o.Buffer_acconti();
    const uint32_t r = a.RecNo();
    // A marked row is outside the totals, so moving it between classes would take off an amount
    // that is not counted.
    if (a.GetInteger("ELIMINATO") == 1)
        return;
    // A row is normal, posted or invoiced. Each change goes through normal: an invoiced row must
    // return to normal before it can be posted, and the reverse.
    const bool posted = a.GetInteger("STATUS") != 0, fatturato = a.GetInteger("FATTURATO") != 0;
    QString domanda;
    if (campo == u"STATUS" && !fatturato)
        domanda = posted ? QStringLiteral("Ripristino Acconto Contabilizzato a Da Contabilizzare.")
                         : QStringLiteral("Ripristino Acconto Da Contabilizzare a Contabilizzato.");
    else if (campo == u"FATTURATO" && !posted)
        domanda = fatturato ? QStringLiteral("Ripristino Acconto Da Fatturato a Normale.")
                            : QStringLiteral("Ripristino Acconto Normale a Fatturato.");
    // No question was chosen, so the requested change is not allowed from the row's present class,
    // for example a double click on STATUS of an invoiced row.
    if (domanda.isEmpty())
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + domanda + QStringLiteral("\n\nConfermi ?"),
                        QStringLiteral(" Acconti "), 292) != 6) // Yes
        return;
    // The password comes after the confirmation and is skipped for an administrator; refusing it
    // leaves row and totals untouched.
    if (!Sessione_corrente().Amministratore &&
        !Richiesta_password_amministratore(
            QString(),
            QStringLiteral("ATTENZIONE !\n\nPer effettuare il ripristino dell'acconto\nbisogna inputare la password."),
            PSW_AMMINISTRATORE, QString()))
        return;
    // The dialogs are over, so the row is selected again before anything is written.
    a.Go(r);
    // Taken off under the old class here and added under the new one after the commit. A normal
    // row of 200 that becomes invoiced moves 200 from the amounts to post to the invoiced ones.
    o.Conta_acconto(a, -1);
    if (campo == u"STATUS") {
        a.ReplaceDouble("STATUS", posted ? 0 : 1);
        // A row no longer posted must not keep the number and date of its registration.
        if (posted) {
            a.ReplaceDouble("NUMREG", 0);
            a.Replace("DATAREG", R_DATESTR, QString());
        }
    } else {
        a.ReplaceDouble("FATTURATO", fatturato ? 0 : 1);
        // The used part belongs to the invoiced class only. Left in place, it would stay on a row
        // whose IMPORTO can be edited again without being compared with it.
        if (fatturato)
            a.ReplaceDouble("IMPUTI", 0);
    }
    a.Commit();
    o.Conta_acconto(a, 1);
    f.DBG_ACC->reload();
    Mostra_totali_acconti(f);
}

// New rows left blank (Enter past the last row) go when the page is left.
void Togli_acconti_vuoti(TFM_GESORC &f)
{
    Tabella &a = f.Ordine().Buffer_acconti();
    bool tolte = false;
    for (uint32_t r = 1; r <= a.RecCount(); ++r) {
        a.Go(r);
        // One filled field is enough to keep the row, and so is a PUNTA above zero even when
        // everything else is blank. Records already deleted are passed over.
        if (a.IsDeleted() || a.GetDouble("PUNTA") > 0 || !a.GetTrimString("NOTE").isEmpty() ||
            a.GetDate("DATAINC").isValid() || a.GetDouble("IMPORTO") != 0 || a.GetDouble("IMPUTI") != 0)
            continue;
        a.Delete();
        a.Commit();
        tolte = true;
    }
    // The grid is reloaded once after the loop, and only when a row went.
    if (tolte)
        f.DBG_ACC->reload();
}

} // namespace

// Only displays the totals held by the order and sums nothing, so code that changes a row must go
// through Conta_acconto first and call this afterwards.
void Mostra_totali_acconti(TFM_GESORC &f)
{
    const Acconti_ordine &t = f.Ordine().acconti;
    Tabella &a = f.Ordine().Buffer_acconti();
    const uint32_t r = f.DBG_ACC->currentRecNo();
    // The figures are the record number and the record count of the buffer, not positions in the
    // grid.
    f.LB_ACC_RIGA->setText(r > 0 && r <= a.RecCount() ? QStringLiteral(" Riga n° %1 di %2").arg(r).arg(a.RecCount())
                                                      : QStringLiteral(" Nuovo"));
    f.LB_ACC_IMPORTO->setText(Testo_totale(t.da_contabilizzare));
    f.LB_ACC_STATUS->setText(Testo_totale(t.contabilizzati));
    f.LB_ACC_FATTURATO->setText(Testo_totale(t.fatturati));
    f.LB_ACC_IMPUTI->setText(Testo_totale(t.utilizzati));
    // Invoiced amounts not used yet: 500 invoiced with 120 used shows 380.
    f.LB_ACC_DIFFERENZA->setText(Testo_totale(t.fatturati - t.utilizzati));
}

// Builds the page, its grid and footer, and hooks into the page control. The lambdas hold f by
// reference, so the form must outlive them. The page control's handlers are wrapped as they stand
// at this call; assigning them again later would drop the checks added here.
void Installa_acconti(TFM_GESORC &f)
{
    f.dxTS_ACCONTI = new QWidget;
    f.dxTS_ACCONTI->setObjectName(QStringLiteral("dxTS_ACCONTI"));
    f.PC_DOCUMENTO->addPage(f.dxTS_ACCONTI, QStringLiteral("F7 - Acconti"));
    auto *l = new QVBoxLayout(f.dxTS_ACCONTI);
    f.DBG_ACC = new ui::WorkGrid(f.dxTS_ACCONTI, QStringLiteral("DBG_ACC"));
    f.PC_DOCUMENTO->keepFocusAfterRefusal(f.dxTS_ACCONTI, f.DBG_ACC);
    const QColor azzurro(240, 202, 166);
    auto colonna = [](const char *campo, const char *titolo, int larghezza, char tipo, bool sola_lettura = false) {
        ui::GridColumn c;
        // The column name is the grid's name plus the field. The columnByName calls below rely on
        // this form, as in DBG_ACCIMPORTO.
        c.name = QStringLiteral("DBG_ACC") + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromUtf8(titolo);
        c.width = larghezza;
        c.type = tipo;
        c.readOnly = sola_lettura;
        if (tipo == 'N') {
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            c.decimals = 2;
        }
        return c;
    };
    std::vector<ui::GridColumn> cc;
    cc.push_back(colonna("NOTE", "Note", 300, 'C'));
    cc.push_back(colonna("DATAINC", "Data incasso", 90, 'D'));
    cc.push_back(colonna("IMPORTO", "Importo", 100, 'N'));
    cc.push_back(colonna("STATUS", "Contabilizzato", 100, 'N', true));
    cc.push_back(colonna("FATTURATO", "Fatturato", 100, 'N', true));
    cc.push_back(colonna("IMPUTI", "Utilizzato", 100, 'N'));
    cc.push_back(colonna("DIFFERENZA", "Rimanenza", 100, 'N', true));
    cc.push_back(colonna("NUMREG", "numero", 70, 'N', true));
    cc.push_back(colonna("DATAREG", "data", 80, 'D', true));
    // These indexes follow the push order above: 4 to 6 are FATTURATO, IMPUTI and DIFFERENZA, 7
    // and 8 are NUMREG and DATAREG. A column inserted before them shifts the colours, bands and
    // decimals.
    for (size_t i = 4; i <= 6; ++i)
        cc[i].color = azzurro;
    cc[7].band = cc[8].band = 1;
    cc[7].decimals = 0;
    f.DBG_ACC->setBands({{QStringLiteral("Dettaglio Acconti")}, {QStringLiteral("REGISTRAZIONE")}});
    f.DBG_ACC->setColumns(std::move(cc));
    f.DBG_ACC->markField = QStringLiteral("ELIMINATO");
    f.DBG_ACC->canEdit = [&f](uint32_t r, const QString &campo) { return Cella_acconto_modificabile(f, r, campo); };
    f.DBG_ACC->validate = [&f](uint32_t r, const QString &campo, QString &testo) {
        return Valore_acconto(f, r, campo, testo);
    };
    // An amount shows in one column of its class.
    f.DBG_ACC->cellText = [](const QString &campo,
                             const std::function<QVariant(const QString &)> &v) -> std::optional<QString> {
        // The STATUS and FATTURATO columns hold flags but display the amount: a posted row of 200
        // shows 200 under Contabilizzato and nothing under Importo.
        const bool posted = Acceso(v, "STATUS"), fatturato = Acceso(v, "FATTURATO");
        const double importo = v(QStringLiteral("IMPORTO")).toDouble();
        auto importo_se = [&](bool si) { return si ? Testo_totale(importo) : QString(); };
        if (campo == u"IMPORTO")
            return importo_se(!posted && !fatturato);
        if (campo == u"STATUS")
            return importo_se(posted);
        if (campo == u"FATTURATO")
            return importo_se(fatturato);
        if (campo == u"IMPUTI")
            return Testo_totale(v(QStringLiteral("IMPUTI")).toDouble());
        // The remainder is worked out here from IMPORTO and IMPUTI, and only for invoiced rows.
        if (campo == u"DIFFERENZA")
            return fatturato ? Testo_totale(importo - v(QStringLiteral("IMPUTI")).toDouble()) : QString();
        if (campo == u"NUMREG") {
            const int n = v(QStringLiteral("NUMREG")).toInt();
            return n ? QString::number(n) : QString();
        }
        // The remaining columns, such as the note and the dates, get no text from here.
        return std::nullopt;
    };
    f.DBG_ACC->rowColor = [](const std::function<QVariant(const QString &)> &v) {
        // The first match wins: marked, then posted, then invoiced. An invalid colour means the
        // row has none of its own.
        if (Acceso(v, "ELIMINATO"))
            return QColor(251, 213, 202);
        if (Acceso(v, "STATUS"))
            return QColor(227, 240, 227);
        if (Acceso(v, "FATTURATO"))
            return QColor(255, 255, 206);
        return QColor();
    };
    // An invoiced row keeps the invoiced columns' own colour.
    f.DBG_ACC->cellColor = [azzurro](const QString &campo, const std::function<QVariant(const QString &)> &v) {
        // Marked and posted rows are left out, so their row colour is not covered in these three
        // columns.
        const bool propria = campo == u"FATTURATO" || campo == u"IMPUTI" || campo == u"DIFFERENZA";
        return propria && Acceso(v, "FATTURATO") && !Acceso(v, "ELIMINATO") && !Acceso(v, "STATUS") ? azzurro
                                                                                                    : QColor();
    };
    f.DBG_ACC->currentRowColor = QColor(192, 220, 192);
    // Enter: note, date, amount, then the next row's note (a new row after
    // the last).
    f.DBG_ACC->nextColumn = [&f](uint32_t, int c) {
        // With IMPORTO at column 2, column 0 leads to 1, 1 to 2 and 2 back to 0; the columns after
        // it give -1.
        const int importo = f.DBG_ACC->columnByName(QStringLiteral("DBG_ACCIMPORTO"));
        if (c < importo)
            return c + 1;
        return c == importo ? 0 : -1;
    };
    f.DBG_ACC->onKeyDown = [&f](QKeyEvent *e) {
        // With an editor open, Delete and Down are not handled here, so Delete edits the text
        // instead of removing the row.
        const bool riposo = !f.DBG_ACC->editorOpen();
        if (e->key() == Qt::Key_Delete && riposo) {
            // Ctrl must be the only modifier for the row to be removed; any other combination just
            // marks or restores it.
            Elimina_acconto(f, e->modifiers() == Qt::ControlModifier);
            return true;
        }
        if (e->key() == Qt::Key_Insert)
            return true;
        if (e->key() == Qt::Key_Up && f.DBG_ACC->rowCount() == 0)
            return true;
        // Down on the last row: back to its first column.
        const int riga = f.DBG_ACC->currentIndex().row();
        // The check on riga excludes an index of -1, which means there is no current cell.
        if (e->key() == Qt::Key_Down && riposo && e->modifiers() == Qt::NoModifier && riga >= 0 &&
            riga == f.DBG_ACC->rowCount() - 1) {
            f.DBG_ACC->goToLineStart(riga);
            return true;
        }
        return false;
    };
    QObject::connect(f.DBG_ACC, &QAbstractItemView::doubleClicked, &f, [&f](const QModelIndex &i) {
        const int c = i.column();
        if (c == f.DBG_ACC->columnByName(QStringLiteral("DBG_ACCSTATUS")))
            Cambia_classe_acconto(f, QStringLiteral("STATUS"));
        else if (c == f.DBG_ACC->columnByName(QStringLiteral("DBG_ACCFATTURATO")))
            Cambia_classe_acconto(f, QStringLiteral("FATTURATO"));
    });
    l->addWidget(f.DBG_ACC, 1);
    // The footer: row, and the totals under their columns.
    auto *piede = new QHBoxLayout;
    auto etichetta = [&f, piede](const char *nome, int larghezza, int colore = 0xC0DCC0) {
        auto *x = new QLabel(f.dxTS_ACCONTI);
        x->setObjectName(QString::fromLatin1(nome));
        QFont b = x->font();
        b.setBold(true);
        x->setFont(b);
        QPalette p = x->palette();
        p.setColor(QPalette::Window, ui::bgrColor(colore));
        x->setPalette(p);
        // A QLabel does not paint its palette's Window colour unless the background is filled
        // automatically.
        x->setAutoFillBackground(true);
        x->setMinimumWidth(larghezza);
        x->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        piede->addWidget(x);
        return x;
    };
    f.LB_ACC_RIGA = etichetta("LB_ACC_RIGA", 300);
    f.LB_ACC_RIGA->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.LB_ACC_IMPORTO = etichetta("LB_ACC_IMPORTO", 100);
    f.LB_ACC_STATUS = etichetta("LB_ACC_STATUS", 100);
    f.LB_ACC_FATTURATO = etichetta("LB_ACC_FATTURATO", 100, 0xF0FBFF);
    f.LB_ACC_IMPUTI = etichetta("LB_ACC_IMPUTI", 100, 0xF0FBFF);
    f.LB_ACC_DIFFERENZA = etichetta("LB_ACC_DIFFERENZA", 100, 0xF0FBFF);
    piede->addStretch(1);
    l->addLayout(piede);
    // Connected after the footer is built, because the slot writes into its labels.
    QObject::connect(f.DBG_ACC->selectionModel(), &QItemSelectionModel::currentChanged, &f,
                     [&f] { Mostra_totali_acconti(f); });

    // The handler already installed is kept and called from the new one, so the form's own page
    // checks still apply.
    auto guardia = f.PC_DOCUMENTO->onChanging;
    f.PC_DOCUMENTO->onChanging = [&f, guardia](QWidget *da, QWidget *a) {
        // An open editor holds a value not yet validated, so the page cannot be left until it
        // closes.
        if (da == f.dxTS_ACCONTI && f.DBG_ACC->editorOpen())
            return false;
        // Blank rows go before the remaining checks, so they are removed even if one of those then
        // refuses the change.
        if (da == f.dxTS_ACCONTI)
            Togli_acconti_vuoti(f);
        // The access check runs first and shows its own message; coming from TS_GRUPPI is refused
        // silently.
        if (a == f.dxTS_ACCONTI && (!Acconti_accessibili(f) || da == f.TS_GRUPPI))
            return false;
        if (guardia && !guardia(da, a))
            return false;
        // Set up only once every check has agreed, so a refused change leaves the status bar
        // alone. The grid is attached to the order's buffer again at each entry.
        if (a == f.dxTS_ACCONTI) {
            f.SB_INFO->setPanelText(0, f.Testo_documento);
            f.SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
            f.Visualizza_riga = true;
            f.DBG_ACC->attachTable(&f.Ordine().Buffer_acconti());
        }
        return true;
    };
    auto mostrata = f.PC_DOCUMENTO->onChanged;
    f.PC_DOCUMENTO->onChanged = [&f, mostrata](QWidget *pagina) {
        if (mostrata)
            mostrata(pagina);
        if (pagina == f.dxTS_ACCONTI) {
            const int n = f.DBG_ACC->rowCount();
            f.DBG_ACC->setFocus();
            // The page opens on the note of the last row. The totals are shown after the move, so
            // the row label matches it.
            if (n > 0)
                f.DBG_ACC->goToRow(n - 1, 0);
            Mostra_totali_acconti(f);
        }
    };
}

// Compares the header fields with what the order has loaded, not just with empty. If causal 5 is
// loaded and 7 is then typed without being loaded, the page stays closed.
bool Acconti_accessibili(TFM_GESORC &f)
{
    Ordine_cliente &o = f.Ordine();
    if (o.causale.codice <= 0 || o.causale.codice != int(f.AE_CODCAUSA->value())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere alla pagina acconti"));
        ui::focusControl(f.AE_CODCAUSA);
        return false;
    }
    // Both parts of the customer code must match the loaded customer. On refusal the focus goes to
    // the first part, where the correction starts.
    if (o.cliente.record == 0 || int(f.AE_MMCC->value()) != o.testata.mmcc ||
        int(f.AE_SSSS->value()) != o.testata.ssss) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il cliente prima di accedere alla pagina acconti"));
        ui::focusControl(f.AE_MMCC);
        return false;
    }
    return true;
}

// Uses the page control's user change rather than setting the page directly, and does nothing when
// the page is already current.
void Pagina_acconti(TFM_GESORC &f)
{
    if (f.PC_DOCUMENTO->currentWidget() != f.dxTS_ACCONTI)
        f.PC_DOCUMENTO->userChange(f.PC_DOCUMENTO->indexOf(f.dxTS_ACCONTI));
}

} // namespace vorn

/*
 * Edits the print models: name and description come from the MODELLI table, the other settings
 * from Leggi_modello_stampa. The form is either inserting, with m_caricato false and the name
 * open, or showing a loaded record, whose number is kept in m_record and whose name is fixed.
 * Typing a name, choosing from the list and moving with F5 and F6 all place MODELLI on a record
 * and then call Carica_variabili, which tries to lock it. Saving and deleting go through
 * Azzera_variabili back to inserting, except for the save that continues.
 */
#include "app/u_gesmod.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/stampa/modelli_report.h"
#include "lib/stampa/modelli_stampa.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vorn {

TFM_GESMOD *FM_GESMOD = nullptr;

namespace {
// Width of the model name, used both as the limit of ED_NOME and as the length of the search key,
// so the two cannot drift apart.
constexpr int kLungNome = 10;

// Pads or cuts the name to the full key width: "ORDINI" gets four blanks, and a text of twelve
// characters loses its last two.
QString Chiave_modello(const QString &nome)
{
    return nome.leftJustified(kLungNome, QLatin1Char(' '), true);
}

} // namespace

TFM_GESMOD::TFM_GESMOD(QWidget *owner)
    : ui::FunctionForm(owner, QStringLiteral("FM_GESMOD")), TABM2(new Tabella(QStringLiteral("TABM2"))),
      MODELLI(new Tabella(QStringLiteral("MODELLI")))
{
    setWindowTitle(QStringLiteral("Gestione Modelli"));
    auto *l = new QVBoxLayout(this);
    auto *tb = new QWidget(this);
    auto *tbl = new QHBoxLayout(tb);
    tbl->setContentsMargins(0, 0, 0, 0);
    struct B
    {
        const char *nome, *cap, *hint;
    };
    const B bottoni[] = {{"TB_EXIT", " Uscita", nullptr},
                         {"TB_PULIZIA", " F4 - Nuovo", nullptr},
                         {"TB_CONF", " F10 - Salva", nullptr},
                         {"TB_PREV", " F5", "F5 - Ricerca codice precedente"},
                         {"TB_NEXT", " F6", "F6 - Ricerca codice seguente"},
                         {"TB_DEL", " Elimina", "F3 - Elimina il modello"},
                         {"TB_SALCON", " F11 - Salva e continua", nullptr}};
    // The object names given here are the ones that findChild looks up later, in this constructor,
    // in Mostra_pulsanti and in inputKeyDown. A name changed only here makes those lookups return
    // null.
    for (const B &b : bottoni) {
        auto *t = new ui::ToolButton(QString::fromUtf8(b.cap), tb, QLatin1String(b.nome));
        if (b.hint)
            t->setToolTip(QString::fromUtf8(b.hint));
        tbl->addWidget(t);
    }
    keys().setToolBar(tb);
    tbl->addStretch();
    l->addWidget(tb);

    auto *g = new QGridLayout;
    int r = 0;
    // Adds one row to the grid. The counter moves on only with the second widget, so label and
    // field share a row.
    auto riga = [&](const char *etichetta, QWidget *w) {
        g->addWidget(new QLabel(QString::fromUtf8(etichetta), this), r, 0);
        g->addWidget(w, r++, 1);
    };
    auto *nome = new QWidget(this);
    auto *hn = new QHBoxLayout(nome);
    hn->setContentsMargins(0, 0, 0, 0);
    ED_NOME = new ui::CodeEdit(nome, QStringLiteral("ED_NOME"), kLungNome);
    ED_NOME->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_\\- ]*")), ED_NOME));
    auto *btr = new ui::LookupButton(nome, QStringLiteral("BTR_NOME"));
    btr->setToolTip(QStringLiteral("Ricerca il modello"));
    hn->addWidget(ED_NOME);
    hn->addWidget(btr);
    hn->addStretch();
    riga("Codice", nome);
    ED_DESC = new QLineEdit(this);
    ED_DESC->setObjectName(QStringLiteral("ED_DESC"));
    ED_DESC->setMaxLength(60);
    riga("Descrizione", ED_DESC);
    // Makes a field with its "..." button and returns both the container, which goes in the grid,
    // and the edit, which the form keeps. The button takes no focus, so a click on it does not
    // make the user leave the current field.
    auto scelta = [this](const char *nome_campo) {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto *e = new QLineEdit(w);
        e->setObjectName(QLatin1String(nome_campo));
        auto *b = new QToolButton(w);
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        h->addWidget(e, 1);
        h->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, e] { Scegli_modulo(e); });
        return std::make_pair(w, e);
    };
    auto [modulo, dd] = scelta("DD_MODULO");
    DD_MODULO = dd;
    riga("Modulo", modulo);
    auto [alternativo, dda] = scelta("DD_MODULOALT");
    DD_MODULOALT = dda;
    riga("Alternativo", alternativo);
    // Two characters, no decimals and no sign: the number of copies runs from 0 to 99, or is left
    // empty.
    auto *copie = new ui::AlignEdit(this, QStringLiteral("AE_COPIE"));
    copie->setNumDec(0);
    copie->setNegativo(false);
    copie->setTextass(false);
    copie->setMaxLength(2);
    AE_COPIE = copie;
    riga("Copie", AE_COPIE);
    CX_STAMPANTE = new ui::ComboBox(this, QStringLiteral("CX_STAMPANTE"));
    CX_STAMPANTE->addItems(ui::printing().printers());
    riga("Stampante", CX_STAMPANTE);
    CB_DEVICE = new ui::ComboBox(this, QStringLiteral("CB_DEVICE"));
    // The position in the list is the value loaded and saved, 0 for "Stampante" and 1 for "Video".
    // Reordering the entries would change the meaning of models already saved; the same goes for
    // "Si" and "No" below.
    CB_DEVICE->addItems({QStringLiteral("Stampante"), QStringLiteral("Video")});
    riga("Indirizzamento", CB_DEVICE);
    CB_DIALOGO = new ui::ComboBox(this, QStringLiteral("CB_DIALOGO"));
    CB_DIALOGO->addItems({QStringLiteral("Si"), QStringLiteral("No")});
    riga("Finestra di dialogo", CB_DIALOGO);
    l->addLayout(g);
    l->addStretch();
    l->addWidget(new ui::StatusBar(this));

    // Finds the buttons by object name, so it has to come after the loop that creates them.
    auto btn = [this](const char *n) { return findChild<QToolButton *>(QLatin1String(n)); };
    connect(btn("TB_EXIT"), &QToolButton::clicked, this, &QWidget::close);
    connect(btn("TB_PULIZIA"), &QToolButton::clicked, this, [this] { Azzera_variabili(); });
    connect(btn("TB_CONF"), &QToolButton::clicked, this, [this] { TB_CONFClick(false); });
    connect(btn("TB_SALCON"), &QToolButton::clicked, this, [this] { TB_CONFClick(true); });
    connect(btn("TB_PREV"), &QToolButton::clicked, this, [this] { TB_PREVClick(); });
    connect(btn("TB_NEXT"), &QToolButton::clicked, this, [this] { TB_NEXTClick(); });
    connect(btn("TB_DEL"), &QToolButton::clicked, this, [this] { TB_DELClick(); });
    connect(btr, &QToolButton::clicked, this, [this] { BTR_NOMEClick(); });
    onClose([this] {
        MODELLI->Close();
        TABM2->Close();
    });
    resize(620, 330);
}

// finishClose is called here, while MODELLI and TABM2 still exist, because the closing action
// registered in the constructor uses both tables.
TFM_GESMOD::~TFM_GESMOD()
{
    finishClose();
}

// A false result reports that the archives did not open; the fields are then left alone, since
// Azzera_variabili works on the open MODELLI.
bool TFM_GESMOD::formShow()
{
    if (!Apri_archivi(false, {MODELLI.get()}, {}, *TABM2, true))
        return false;
    Azzera_variabili();
    return true;
}

// Hiding a button also disables its key, since inputKeyDown tests the visibility of TB_DEL and
// TB_CONF. The two save buttons go together.
void TFM_GESMOD::Mostra_pulsanti(bool cancella, bool salva)
{
    findChild<QWidget *>(QStringLiteral("TB_DEL"))->setVisible(cancella);
    findChild<QWidget *>(QStringLiteral("TB_CONF"))->setVisible(salva);
    findChild<QWidget *>(QStringLiteral("TB_SALCON"))->setVisible(salva);
}

// Returns the form to an empty insertion. It also serves as F4 and as the last step after a save
// or a deletion, and it gives up the record lock taken by Carica_variabili.
void TFM_GESMOD::Azzera_variabili()
{
    m_caricato = false;
    m_puo_cancellare = false;
    m_puo_salvare = true;
    m_record = 0;
    ED_NOME->setReadOnly(false);
    // The key handling is suspended while the code empties the fields, and the change marks are
    // cleared afterwards, so that this is not taken for typing by the user.
    keys().setSuspended(true);
    Pulisci_form(this);
    DD_MODULO->clear();
    DD_MODULOALT->clear();
    keys().setSuspended(false);
    keys().clearAllChanged();
    // Elimina stays visible on an empty form, but TB_DELClick returns at once because m_caricato
    // is false.
    Mostra_pulsanti(true, true);
    findChild<QWidget *>(QStringLiteral("BTR_NOME"))->show();
    try {
        MODELLI->Unlock(0);
        MODELLI->SetOrder(1);
        MODELLI->Refresh();
    } catch (const TableError &e) {
        Mostra_messaggio(QString::fromUtf8(e.what()));
    }
    statusBar()->setSimpleText(QStringLiteral(" Inserimento"));
    ED_NOME->setFocus();
}

// Shows the record on which MODELLI stands, so the caller must have placed it on a valid one. The
// record number is noted first, for the later moves and the deletion.
void TFM_GESMOD::Carica_variabili()
{
    m_caricato = true;
    m_puo_cancellare = true;
    m_puo_salvare = true;
    m_record = MODELLI->RecNo();
    keys().setSuspended(true);
    ED_NOME->setText(MODELLI->GetTrimString("NOME"));
    ED_DESC->setText(MODELLI->GetTrimString("DESC"));
    // A missing file or key reads as an empty field, "Stampante" and "Si".
    const Dati_modello_stampa m = Leggi_modello_stampa(ED_NOME->text());
    DD_MODULO->setText(m.modulo);
    DD_MODULOALT->setText(m.alternativo);
    AE_COPIE->setText(m.copie);
    // A printer that is not in the list gives -1, which leaves the box with no selection.
    CX_STAMPANTE->setCurrentIndex(CX_STAMPANTE->findText(m.stampante));
    CB_DEVICE->setCurrentIndex(m.device);
    CB_DIALOGO->setCurrentIndex(m.dialogo);
    keys().setSuspended(false);
    keys().clearAllChanged();
    ED_NOME->setReadOnly(true);
    findChild<QWidget *>(QStringLiteral("BTR_NOME"))->hide();
    bool bloccato = false;
    // A lock held by another user may show up as false or as a Locked error; both end in the
    // branch that takes away saving and deleting. Any other error leads there too, after its
    // message.
    try {
        bloccato = MODELLI->Rlock();
    } catch (const TableError &e) {
        // Shown read-only below; anything else is shown.
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
    }
    if (bloccato) {
        Mostra_pulsanti(true, true);
        statusBar()->setSimpleText(QStringLiteral(" Modifica"));
    } else {
        m_puo_cancellare = m_puo_salvare = false;
        Mostra_pulsanti(false, false);
        statusBar()->setSimpleText(QStringLiteral(" Modello bloccato da altro utente"));
    }
    ED_NOME->setFocus();
}

// Looks up a typed name when the user leaves ED_NOME, but only while inserting and only if the
// text was changed. A name that is found switches to that model; one that is not stays in the
// field as the name of a new model.
void TFM_GESMOD::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    if (w != ED_NOME || m_caricato || !keys().changed(ED_NOME))
        return;
    // Cleared before the search, so leaving the field again without typing does not repeat it.
    keys().clearChanged(ED_NOME);
    const QString nome = ED_NOME->text().trimmed();
    if (nome.isEmpty())
        return;
    try {
        MODELLI->Refresh();
        MODELLI->SetOrder(1);
        if (MODELLI->Seek(Chiave_modello(nome)))
            Carica_variabili();
    } catch (const TableError &e) {
        Mostra_messaggio(QString::fromUtf8(e.what()));
    }
}

void TFM_GESMOD::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
}

// Opens the list of the models, placed on the typed name if it is found and otherwise on the
// first. Soft seek is turned off on both ways out, because exitEdit relies on an exact answer from
// the same table.
void TFM_GESMOD::BTR_NOMEClick()
{
    try {
        MODELLI->SetSoftSeek(true);
        MODELLI->SetOrder(1);
        MODELLI->Refresh();
        const QString nome = ED_NOME->text().trimmed();
        if (!nome.isEmpty())
            MODELLI->Seek(nome);
        if (nome.isEmpty() || !MODELLI->Found()) // a soft seek stands on the next model
            MODELLI->GoTop();
        MODELLI->SetSoftSeek(false);
    } catch (const TableError &e) {
        MODELLI->SetSoftSeek(false);
        Mostra_messaggio(QString::fromUtf8(e.what()));
        return;
    }
    // The chosen record is the one MODELLI stands on when the list returns true.
    if (Apri_lista(*MODELLI, {.titolo = QStringLiteral("Modelli"),
                              .colonne = {{.campo = QStringLiteral("NOME"),
                                           .didascalia = QStringLiteral("Modello"),
                                           .larghezza = 150,
                                           .ordine = 1,
                                           .chiave = QStringLiteral("UPPER(\"°\")")},
                                          {.campo = QStringLiteral("DESC"),
                                           .didascalia = QStringLiteral("Descrizione"),
                                           .larghezza = 350}}}))
        Carica_variabili();
    else
        ED_NOME->setFocus();
}

// Moves in a ring. With models A, B and C, going on from C meets the end and wraps to A, and going
// back from A wraps to C. With nothing loaded, back starts from the last and forward from the
// first.
void TFM_GESMOD::Sposta(int verso)
{
    try {
        MODELLI->Refresh();
        if (m_caricato) {
            MODELLI->Unlock(0);
            // Goes back to the shown record first, since the table may have been moved in the
            // meantime, for example by a list that was cancelled.
            MODELLI->Go(m_record);
            MODELLI->Skip(verso);
            if (verso < 0 && MODELLI->Bof())
                MODELLI->GoBottom();
            else if (verso > 0 && MODELLI->Eof())
                MODELLI->GoTop();
        } else if (verso < 0) {
            MODELLI->GoBottom();
        } else {
            MODELLI->GoTop();
        }
        // Still at the end after the wrap means that the table has no record to show.
        if (MODELLI->Eof()) {
            Azzera_variabili();
            return;
        }
    } catch (const TableError &e) {
        Mostra_messaggio(QString::fromUtf8(e.what()));
        return;
    }
    Carica_variabili();
}

void TFM_GESMOD::TB_PREVClick()
{
    Sposta(-1);
}

void TFM_GESMOD::TB_NEXTClick()
{
    Sposta(1);
}

// Checks name, description and the validity of the name in this order, with the focus put back on
// the field at fault. A refusal, a lock or an error leaves the typed data in place for another
// try.
void TFM_GESMOD::TB_CONFClick(bool continua)
{
    if (!m_puo_salvare)
        return;
    const QString nome = ED_NOME->text().trimmed();
    if (nome.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire il nome"));
        ED_NOME->setFocus();
        return;
    }
    if (ED_DESC->text().trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire la descrizione"));
        ED_DESC->setFocus();
        return;
    }
    // The name becomes a file name in the configuration area.
    if (!Nome_modello_valido(nome)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Nome del modello non valido"));
        ED_NOME->setFocus();
        return;
    }
    Dati_modello_stampa m;
    m.nome = nome;
    m.descrizione = ED_DESC->text();
    m.modulo = DD_MODULO->text();
    m.alternativo = DD_MODULOALT->text();
    m.copie = AE_COPIE->text();
    m.stampante = CX_STAMPANTE->currentText();
    m.device = CB_DEVICE->currentIndex();
    m.dialogo = CB_DIALOGO->currentIndex();
    // An insertion goes with record number 0, whatever an earlier attempt left there.
    if (!m_caricato)
        m_record = 0;
    QString errore;
    switch (Salva_modello_stampa(*MODELLI, m, m_record, errore)) {
    case Esito_modello_stampa::Salvato:
        break;
    case Esito_modello_stampa::Bloccato:
        statusBar()->setSimpleText(QStringLiteral(" Modello bloccato da altro utente"));
        return;
    case Esito_modello_stampa::Errore:
        Mostra_messaggio(errore);
        return;
    }
    // A plain save empties the form for the next model. With continua the form stays on the saved
    // model and takes the state of a loaded one, name fixed and lookup hidden.
    if (!continua) {
        Azzera_variabili();
        return;
    }
    Mostra_messaggio(QStringLiteral("Dati Modello salvati."));
    // From here on Sposta and TB_DELClick go to m_record, which must therefore be the number of
    // the saved record.
    m_caricato = true;
    m_puo_cancellare = true;
    ED_NOME->setText(nome);
    ED_NOME->setReadOnly(true);
    findChild<QWidget *>(QStringLiteral("BTR_NOME"))->hide();
    statusBar()->setSimpleText(QStringLiteral(" Modifica"));
}

void TFM_GESMOD::TB_DELClick()
{
    if (!m_caricato || !m_puo_cancellare)
        return;
    // The second button is the default, so a hasty Enter answers No.
    if (Chiedi_conferma(QStringLiteral("Eliminazione Modello. Confermi ?"), QStringLiteral(" Modelli "),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES)
        return;
    try {
        // Positions again by number, so the deletion hits the model shown and not wherever the
        // table happens to stand.
        MODELLI->Go(m_record);
        MODELLI->Delete();
        MODELLI->Commit();
    } catch (const TableError &e) {
        Mostra_messaggio(QString::fromUtf8(e.what()));
        return;
    }
    Azzera_variabili();
}

void TFM_GESMOD::Scegli_modulo(QLineEdit *campo)
{
    // An empty result means that the choice was cancelled, and the field keeps its text.
    const QString file = ui::fileDialogs().openFile(QStringLiteral("Modulo"), Sessione_corrente().Area_modelli,
                                                    QStringLiteral("Modelli (*.rtm)"));
    if (!file.isEmpty())
        campo->setText(QDir::toNativeSeparators(file));
}

// The function keys repeat the buttons. F3, F10 and F11 return true even when their button is
// hidden, so the key is consumed without effect. The test is isHidden, which looks at the button's
// own setting and not at whether the window is on screen.
bool TFM_GESMOD::inputKeyDown(QWidget *, QKeyEvent *e)
{
    auto visibile = [this](const char *n) { return !findChild<QWidget *>(QLatin1String(n))->isHidden(); };
    switch (e->key()) {
    case Qt::Key_F3:
        if (visibile("TB_DEL"))
            TB_DELClick();
        return true;
    case Qt::Key_F4:
        Azzera_variabili();
        return true;
    case Qt::Key_F5:
        TB_PREVClick();
        return true;
    case Qt::Key_F6:
        TB_NEXTClick();
        return true;
    case Qt::Key_F10:
        if (visibile("TB_CONF"))
            TB_CONFClick(false);
        return true;
    case Qt::Key_F11:
        // Testing TB_CONF is enough for F11 too, because Mostra_pulsanti shows and hides TB_SALCON
        // with it.
        if (visibile("TB_CONF"))
            TB_CONFClick(true);
        return true;
    default:
        return false;
    }
}

} // namespace vorn

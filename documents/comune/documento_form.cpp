/*
 * Builds the common shell of the document forms: tool buttons, a header page, a lines page, the
 * lines menu and the routing of keys between them. The constructor makes the widgets, then
 * formShow opens the tables, reads the options, wires the grid and clears the form. Enter and Tab
 * arm one exit check, which exitEdit spends; a clearing disarms it. Caricato, m_modifiche and
 * m_visto_caricato together tell whether closing has to ask. Saves started by F10 or its button
 * pass through Esegui_salva, so the message about the saved document outlives the clearing that
 * follows.
 */
#include "documents/comune/documento_form.h"

#include "documents/comune/griglia_righe.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/ordini/note_preventivi.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/field_column.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <utility>

namespace vorn {

// Builds what does not depend on the kind of document. The lambdas look up the grid and the
// actions when they run, so a derived form may create its grid after this constructor.
DocumentForm::DocumentForm(QWidget *owner, const QString &nome, const QString &titolo) : ui::FunctionForm(owner, nome)
{
    setWindowTitle(titolo);
    auto *tutto = new QVBoxLayout(this);
    tutto->setContentsMargins(4, 2, 4, 2);
    tutto->setSpacing(2);
    TB_TASTI = new QWidget(this);
    TB_TASTI->setObjectName(QStringLiteral("TB_TASTI"));
    m_tasti = new ui::ToolRowLayout(TB_TASTI);
    tutto->addWidget(TB_TASTI);
    TB_EXIT = Aggiungi_pulsante(QStringLiteral(" Uscita"), QStringLiteral("TB_EXIT"));
    TB_PULIZIA = Aggiungi_pulsante(QStringLiteral(" F4 - Pulisci"), QStringLiteral("TB_PULIZIA"));
    TB_CONF = Aggiungi_pulsante(QStringLiteral(" F10 - Salva"), QStringLiteral("TB_CONF"));
    TB_TOTALE = Aggiungi_pulsante(QStringLiteral(" F8 - Totale"), QStringLiteral("TB_TOTALE"));
    TB_ELIMINA = Aggiungi_pulsante(QStringLiteral(" F3 - Elimina"), QStringLiteral("TB_ELIMINA"));
    TB_PREV = Aggiungi_pulsante(QStringLiteral(" F5 - Precedente"), QStringLiteral("TB_PREV"));
    TB_NEXT = Aggiungi_pulsante(QStringLiteral(" F6 - Successivo"), QStringLiteral("TB_NEXT"));
    QObject::connect(TB_CONF, &QAbstractButton::clicked, this, [this] {
        if (TB_CONF->isEnabled())
            Esegui_salva([this] { Salva(); });
    });
    QObject::connect(TB_ELIMINA, &QAbstractButton::clicked, this, [this] {
        if (Caricato)
            Elimina();
    });
    QObject::connect(TB_PULIZIA, &QAbstractButton::clicked, this, [this] {
        if (Ok_Pulizia())
            Azzera_variabili(true);
    });
    QObject::connect(TB_PREV, &QAbstractButton::clicked, this, [this] {
        Scorri(-1);
        // Another document is on screen now, so keys typed in the previous one must not count as
        // changes to it.
        m_modifiche = false;
    });
    QObject::connect(TB_NEXT, &QAbstractButton::clicked, this, [this] {
        Scorri(1);
        m_modifiche = false;
    });
    QObject::connect(TB_TOTALE, &QAbstractButton::clicked, this, [this] { Totale(); });
    QObject::connect(TB_EXIT, &QAbstractButton::clicked, this, [this] { close(); });

    PC_DOCUMENTO = new ui::PageControl(this, QStringLiteral("PC_DOCUMENTO"));
    TS_DATI = new QWidget;
    TS_DATI->setObjectName(QStringLiteral("TS_DATI"));
    m_dati = new QVBoxLayout(TS_DATI);
    TS_CORPO = new QWidget;
    TS_CORPO->setObjectName(QStringLiteral("TS_CORPO"));
    m_corpo = new QVBoxLayout(TS_CORPO);
    PC_DOCUMENTO->addPage(TS_DATI, QStringLiteral("Dati"));
    PC_DOCUMENTO->addPage(TS_CORPO, QStringLiteral("Dettaglio"));
    // Returning false keeps the current page. Lines with an open cell editor cannot be left, and
    // entering them depends on Puo_entrare_corpo. Corpo_lasciabile is set once the editor check
    // has passed.
    PC_DOCUMENTO->onChanging = [this](QWidget *da, QWidget *a) {
        if (da == TS_CORPO) {
            if (Griglia() && Griglia()->editorOpen())
                return false;
            Corpo_lasciabile = true;
        }
        if (a == TS_CORPO && !Puo_entrare_corpo())
            return false;
        return true;
    };
    PC_DOCUMENTO->onChanged = [this](QWidget *pagina) {
        // Entering the lines locks Corpo_lasciabile again and focuses the grid; any other page
        // focuses its first field, unless that field already has the focus.
        if (pagina == TS_CORPO && Griglia()) {
            Corpo_lasciabile = false;
            Griglia()->setFocus();
        } else if (QWidget *primo = Primo_campo(pagina); primo && !primo->hasFocus()) {
            primo->setFocus();
        }
    };
    tutto->addWidget(PC_DOCUMENTO, 1);
    SB_INFO = new ui::StatusBar(this);
    SB_INFO->setPanels({420, 50}); // the state; how to reach the lines
    tutto->addWidget(SB_INFO);

    MENU_RIGHE = new QMenu(this);
    MENU_RIGHE->setObjectName(QStringLiteral("MENU_PREZZO"));
    // This call empties the menu, so the ESC entry has to be added after it.
    Voci_elimina_riga(false, true);
    MENU_RIGHE->addAction(QStringLiteral("ESC - Annulla"))->setObjectName(QStringLiteral("ESCAnnulla1"));

    keys().setTabAsEnter(true);
    auto tasto = keys().onKey;
    // Wraps the handler already installed: Osserva_tasto sees each key first, even one the earlier
    // handler then consumes. The earlier handler may be empty, hence the test before calling it.
    keys().onKey = [this, tasto](QWidget *w, QKeyEvent *e) {
        Osserva_tasto(e);
        return tasto && tasto(w, e);
    };
}

DocumentForm::~DocumentForm() = default;

// Handles F4, F9 and F10 pressed without modifiers. The keypad flag is left out of the mask, so it
// does not count as a modifier.
bool DocumentForm::Tasti_fine_righe(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mod =
        e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    if (mod != Qt::NoModifier)
        return false;
    ui::WorkGrid *g = Griglia();
    switch (e->key()) {
    case Qt::Key_F4:
        // The open editor is dropped before the clearing, and no question is asked here, unlike F4
        // in inputKeyDown.
        if (g)
            g->cancelEditor();
        Azzera_variabili(true);
        return true;
    case Qt::Key_F9:
        // With an editor open F9 does nothing, but the key is still consumed.
        if (!g || !g->editorOpen())
            Vai_al_corpo(false);
        return true;
    case Qt::Key_F10:
        return true;
    default:
        return false;
    }
}

ui::GridColumn DocumentForm::Colonna_griglia(const QString &griglia, const char *campo, const char *titolo,
                                             int larghezza, char tipo)
{
    return ui::fieldColumn(griglia, campo, titolo, larghezza, tipo);
}

// Only keeps the names; formShow applies the order, so a call made after the form is shown has no
// effect.
void DocumentForm::Ordina_pulsanti(const QStringList &nomi)
{
    m_ordine_pulsanti = nomi;
}

// The button must be a direct child of TB_TASTI, because formShow looks the names up among direct
// children only.
ui::ToolButton *DocumentForm::Aggiungi_pulsante(const QString &testo, const QString &nome)
{
    auto *b = new ui::ToolButton(testo, TB_TASTI, nome);
    m_tasti->addWidget(b);
    return b;
}

// Seeks a key made of the two codes, each four characters wide, so 12 and 5 give eight characters.
// Returns the record number, or 0 when nothing is found or the record is deleted. The table is
// left on order 1, wherever the seek ended.
uint32_t DocumentForm::Cliente_per_conto(Tabella &c, int mmcc, int ssss, bool esatto)
{
    c.Refresh();
    c.SetOrder(1);
    if (!c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) || c.IsDeleted())
        return 0;
    // Compares the codes of the record reached with those asked for, so a seek that lands on
    // another account is not accepted.
    if (esatto && (c.GetLong("MMCC") != mmcc || c.GetLong("SSSS") != ssss))
        return 0;
    return c.RecNo();
}

uint32_t DocumentForm::Cliente_per_nome(Tabella &c, const QString &nome)
{
    c.Refresh();
    c.SetOrder(2);
    // The name is padded or cut to 30 characters to match the key width. An empty name is refused
    // before the seek, since a key of blanks names nobody.
    if (!nome.isEmpty() && c.Seek(nome.leftJustified(30, u' ', true)) && !c.IsDeleted())
        return c.RecNo();
    return 0;
}

// Chooses between search by name and by code by comparing the typed values with the applied ones
// in a. Returns the list's result, which is a record number when positive.
int DocumentForm::Lista_clienti_testata(Tabella &c, const Campi_cliente &campi, const Cliente_testata &a)
{
    const Cliente_testata d{campi.nome->text().trimmed().toUpper(), Stringa_in_intero(campi.mmcc->text()),
                            Stringa_in_intero(campi.ssss->text())};
    bool per_nome = d.nome != a.nome;
    // With no name on either side the codes decide. Unchanged codes open the list by name; typing
    // 12 and 5 over 0 and 0 opens it by code.
    if (d.nome.isEmpty() && a.nome.isEmpty())
        per_nome = d.mmcc == a.mmcc && d.ssss == a.ssss;
    const int r =
        per_nome ? Apri_lista_clienti(c, d.nome, 0, 2, 0) : Apri_lista_clienti(c, QString(), d.mmcc, 1, d.ssss);
    // Nothing chosen: the focus goes to the field that drove the search.
    if (r <= 0)
        (per_nome ? static_cast<QWidget *>(campi.nome) : campi.ssss)->setFocus();
    return r;
}

// Resolves a typed name to a record or falls back to the list. The typed text is trimmed and
// uppercased but attuale is compared as given, so the caller must pass it already in that form.
void DocumentForm::Uscita_nome_cliente(Tabella &c, QLineEdit *campo, const QString &attuale, bool caricato,
                                       const std::function<void(uint32_t)> &mostra, const std::function<void()> &lista)
{
    const QString nome = campo->text().trimmed().toUpper();
    if (caricato && nome == attuale)
        return;
    if (const uint32_t r = Cliente_per_nome(c, nome))
        mostra(r);
    else
        lista();
}

// Normalises the caller's string in place, so the trimmed uppercase code is what the caller sees
// afterwards, also when false is returned.
bool DocumentForm::Codice_riga_digitato(QString &valore)
{
    valore = valore.trimmed().toUpper();
    if (!valore.isEmpty())
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire il codice"));
    return false;
}

// Any type other than M and V, an empty one included, falls to ARTICOLI.
QString DocumentForm::Archivio_tipo_riga(const QString &tipo)
{
    return tipo == u"M"   ? QStringLiteral("MEZZI")
           : tipo == u"V" ? QStringLiteral("ARTVAR")
                          : QStringLiteral("ARTICOLI");
}

// On success the table stays on the record found, under order 1, so the caller can read its fields
// directly.
bool DocumentForm::Codice_in_archivio(Tabella &t, const QString &valore, bool rileggi)
{
    if (rileggi)
        t.Refresh();
    t.SetOrder(1);
    if (t.Seek(valore))
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + valore);
    return false;
}

// Returns the object name of the first field that fails, or an empty string when all pass. The
// list order is therefore the order in which errors are reported, one message per call.
QString DocumentForm::Date_digitate(std::initializer_list<Data_digitata> date)
{
    for (const Data_digitata &d : date) {
        if (d.data->isEmptyDate() || !d.data->date().isValid()) {
            Mostra_messaggio(QString::fromUtf8(d.vuota));
            return d.data->objectName();
        }
        // If completing the text would change it, the date was not written in full, even though
        // the field can already read it as a valid date.
        if (Completa_data(d.data->text()) != d.data->text()) {
            Mostra_messaggio(QString::fromUtf8(d.errata));
            return d.data->objectName();
        }
    }
    return {};
}

// Takes a field name such as the one Date_digitate returns. The grid's name leads to the lines
// page, and any other name to the header; ripiego gets the focus when no such widget exists, so it
// must not be null.
void DocumentForm::Fuoco_rifiuto(const QString &campo, const QString &griglia, QWidget *ripiego)
{
    if (campo == griglia) {
        Vai_al_corpo(true);
        return;
    }
    Vai_al_corpo(false);
    if (QWidget *w = findChild<QWidget *>(campo))
        w->setFocus();
    else
        ripiego->setFocus();
}

// Both ends of the period are included. An end that cannot be parsed sets no limit, so with
// neither end valid every date passes.
bool DocumentForm::Nel_periodo(const QDate &d)
{
    const QDate inizio = QDate::fromString(Sessione_corrente().Data_inizio_esercizio, QStringLiteral("dd.MM.yyyy"));
    const QDate fine = QDate::fromString(Sessione_corrente().Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    return !((inizio.isValid() && d < inizio) || (fine.isValid() && d > fine));
}

bool DocumentForm::Data_nel_periodo(ui::DateEdit *data)
{
    if (!Nel_periodo(data->date())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Data Documento inferiore o superiore al periodo di lavoro"));
        data->setFocus();
        return false;
    }
    return true;
}

// Writes the completed date back into the field. An empty date is accepted and returns true, while
// a wrong one is replaced by the empty mask and returns false.
bool DocumentForm::Completa_data_digitata(ui::DateEdit *data)
{
    const QString c = Completa_data(data->dateText());
    const bool buona = data->isEmptyDate() || Controllo_data(c, true, false);
    const QString testo = buona ? c : ui::DateEdit::kEmpty;
    // Setting the text only when it differs leaves an already complete date untouched.
    if (data->dateText() != testo)
        data->setDateText(testo);
    return buona;
}

void DocumentForm::Valore_o_vuoto(ui::AlignEdit *campo, double valore)
{
    if (valore != 0)
        campo->setValue(valore);
    else
        campo->clear();
}

// The structure is const yet its targets are written: its members refer to the caller's variables,
// and the values land there. The fields exist only after Pagina_altri_dati has run.
void DocumentForm::Leggi_altri_dati(const Altri_dati &a) const
{
    a.tipodoc_id = CB_TIPODOC_ID->currentIndex();
    a.ord_id = ED_ORD_ID->text().trimmed();
    a.ord_data = ME_ORD_DATA->date();
    a.ord_cup = ED_ORD_CUP->text().trimmed();
    a.ord_cig = ED_ORD_CIG->text().trimmed();
    a.ord_com = ED_ORD_COM->text().trimmed();
    a.notecau[0] = ED_NOTECAU1->text().trimmed();
    a.notecau[1] = ED_NOTECAU2->text().trimmed();
    a.notecau[2] = ED_NOTECAU3->text().trimmed();
}

void DocumentForm::Mostra_altri_dati(const Altri_dati &a)
{
    // The combo has four entries, so a stored value outside 0 to 3 is brought to the nearest end:
    // 7 selects the last entry and -1 the blank one.
    CB_TIPODOC_ID->setCurrentIndex(std::clamp(a.tipodoc_id, 0, 3));
    ED_ORD_ID->setText(a.ord_id);
    ME_ORD_DATA->setDate(a.ord_data);
    ED_ORD_CUP->setText(a.ord_cup);
    ED_ORD_CIG->setText(a.ord_cig);
    ED_ORD_COM->setText(a.ord_com);
    ED_NOTECAU1->setText(a.notecau[0]);
    ED_NOTECAU2->setText(a.notecau[1]);
    ED_NOTECAU3->setText(a.notecau[2]);
}

// Replaces the default texts. A null string means "leave as is", while an empty but non-null
// string is applied; for the previous and next buttons null hides the button instead.
void DocumentForm::Usa_testi_form(const Testi_form &t)
{
    for (auto [b, testo, nota] :
         {std::tuple{TB_EXIT, &t.uscita, &t.uscita_nota}, std::tuple{TB_PULIZIA, &t.pulizia, &t.pulizia_nota},
          std::tuple{TB_CONF, &t.salva, &t.salva_nota}, std::tuple{TB_ELIMINA, &t.elimina, &t.elimina_nota}}) {
        if (!testo->isNull())
            b->setText(*testo);
        if (!nota->isNull())
            b->setToolTip(*nota);
    }
    for (auto [b, testo] : {std::pair{TB_PREV, &t.precedente}, std::pair{TB_NEXT, &t.successivo}}) {
        if (testo->isNull())
            b->setVisible(false);
        else
            b->setText(*testo);
    }
    TB_TOTALE->setVisible(false);
    for (auto [pagina, testo] : {std::pair{TS_DATI, &t.pagina_dati}, std::pair{TS_CORPO, &t.pagina_corpo}})
        if (!testo->isNull())
            PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(pagina), *testo);
    if (t.una_pagina) {
        // The lines page is hidden and, with one page left to show, the tab bar as well.
        PC_DOCUMENTO->setPageVisible(TS_CORPO, false);
        PC_DOCUMENTO->tabBar()->setVisible(false);
    }
    // From here on Ok_Uscita answers true without asking, and so does canClose. A form that wants
    // the question must set this flag again after the call.
    Domanda_uscita_attiva = false;
}

// Clears the menu before filling it, so it has to come before the other methods that add entries.
void DocumentForm::Voci_elimina_riga(bool inserimento, bool ritorno)
{
    MENU_RIGHE->clear();
    if (inserimento)
        Voce_menu(QStringLiteral("MENU_01"), QStringLiteral("CTRL+INS - Inserimento Riga"), Qt::Key_Insert,
                  Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_02"), QStringLiteral("DEL/CANCEL - Elimina Riga"), Qt::Key_Delete);
    Voce_menu(QStringLiteral("MENU_03"), QStringLiteral("CTRL+DEL/CANCEL - Elimina fisicamente la Riga"),
              Qt::Key_Delete, Qt::ControlModifier);
    if (ritorno)
        Voce_ritorno();
}

void DocumentForm::Voce_ritorno()
{
    Voce_menu(QStringLiteral("MENU_04"), QStringLiteral("F9 - Ritorna nella Pagina Principale"), Qt::Key_F9);
}

// Each entry replays its shortcut as a key press sent to the grid, so menu and keyboard share one
// path. The grid is looked up when the entry is chosen and may be absent now.
void DocumentForm::Voce_menu(const QString &nome, const QString &testo, int tasto, Qt::KeyboardModifiers mod)
{
    QAction *a = MENU_RIGHE->addAction(testo);
    a->setObjectName(nome);
    QObject::connect(a, &QAction::triggered, this, [this, tasto, mod] {
        if (QWidget *g = Griglia()) {
            QKeyEvent giu(QEvent::KeyPress, tasto, mod);
            // sendEvent delivers the event before returning, so an event on the stack is enough.
            QApplication::sendEvent(g, &giu);
        }
    });
}

void DocumentForm::Voci_menu(std::initializer_list<Voce_righe> voci)
{
    for (const Voce_righe &v : voci) {
        // An entry with a null name stands for a separator.
        if (v.nome)
            Voce_menu(QString::fromLatin1(v.nome), QString::fromUtf8(v.testo), v.tasto, v.mod);
        else
            MENU_RIGHE->addSeparator();
    }
}

// Starts a menu afresh: the delete entries come without the return entry, which goes after the
// separator instead.
void DocumentForm::Voci_inizio_righe()
{
    Voci_elimina_riga(true, false);
    MENU_RIGHE->addSeparator();
    Voce_ritorno();
}

void DocumentForm::Voci_listini_catalogo()
{
    Voci_menu({{"MENU_08", "CTRL+L - Visualizza i Listini", Qt::Key_L, Qt::ControlModifier},
               {"MENU_10", "CTRL+K - Articoli Catalogo", Qt::Key_K, Qt::ControlModifier}});
}

void DocumentForm::Voci_selezione_lavagna(bool con_file)
{
    Voci_menu({{"MENU_21", "CTRL+S - Seleziona riga", Qt::Key_S, Qt::ControlModifier},
               {"MENU_22", "CTRL+T - Seleziona/Diseleziona tutte le righe", Qt::Key_T, Qt::ControlModifier}});
    Voci_lavagna(con_file);
}

// con_file adds the two entries for files outside the program; the four others are added in both
// cases.
void DocumentForm::Voci_lavagna(bool con_file)
{
    Voci_menu({{"MENU_20", "CTRL+E - Esporta in Lavagna (solo selezionati)", Qt::Key_E, Qt::ControlModifier},
               {"MENU_24", "CTRL+I - Importa dalla Lavagna (solo selezionati)", Qt::Key_I, Qt::ControlModifier},
               {"MENU_80", "CTRL+W - Importa dalla ClipBoard", Qt::Key_W, Qt::ControlModifier},
               {"MENU_81", "CTRL+Q - Esporta in ClipBoard (solo selezionati)", Qt::Key_Q, Qt::ControlModifier}});
    if (con_file)
        Voci_menu({{"MENU_95", "CTRL+F - Importa da file esterno", Qt::Key_F, Qt::ControlModifier},
                   {"MENU_96", "CTRL+X - Esporta in excel", Qt::Key_X, Qt::ControlModifier}});
}

void DocumentForm::Voci_storici()
{
    Voci_menu({{"MENU_82", "CTRL + P - Storico dei Prezzi Medi  di Vendita", Qt::Key_P, Qt::ControlModifier},
               {"MENU_84", "CTRL + R - Storico dei Costi Medi", Qt::Key_R, Qt::ControlModifier}});
}

// Already holds the entries of Voci_selezione_lavagna and Voci_storici. Using those on the same
// menu as well would show them twice, since each call adds new actions.
void DocumentForm::Voci_articolo_righe()
{
    Voci_menu({{"MENU_61", "CTRL+B - Ricerca gli Articoli Alternativi", Qt::Key_B, Qt::ControlModifier},
               {"MENU_62", "CTRL+N - Note Articolo", Qt::Key_N, Qt::ControlModifier},
               {"MENU_63", "CTRL+Y - Immagine Articolo", Qt::Key_Y, Qt::ControlModifier},
               {"MENU_65", "CTRL+A - Gestione Articolo", Qt::Key_A, Qt::ControlModifier},
               {"MENU_20", "CTRL+E - Esporta in Lavagna (solo selezionati)", Qt::Key_E, Qt::ControlModifier},
               {"MENU_21", "CTRL+S - Seleziona riga", Qt::Key_S, Qt::ControlModifier},
               {"MENU_22", "CTRL+T - Seleziona/Diseleziona tutte le righe", Qt::Key_T, Qt::ControlModifier},
               {"MENU_24", "CTRL+I - Importa dalla Lavagna (solo selezionati)", Qt::Key_I, Qt::ControlModifier},
               {"MENU_80", "CTRL+W - Importa dalla ClipBoard", Qt::Key_W, Qt::ControlModifier},
               {"MENU_81", "CTRL+Q - Esporta in ClipBoard (solo selezionati)", Qt::Key_Q, Qt::ControlModifier},
               {"MENU_82", "CTRL + P - Storico dei Prezzi Medi  di Vendita", Qt::Key_P, Qt::ControlModifier},
               {"MENU_83", "CTRL + O - Elimina le righe di un ordine", Qt::Key_O, Qt::ControlModifier},
               {"MENU_84", "CTRL + R - Storico dei Costi Medi", Qt::Key_R, Qt::ControlModifier},
               {"MENU_95", "CTRL+F - Importa da file esterno", Qt::Key_F, Qt::ControlModifier},
               {"MENU_96", "CTRL+X - Esporta in excel", Qt::Key_X, Qt::ControlModifier}});
}

void DocumentForm::Voce_annulla()
{
    MENU_RIGHE->addAction(QStringLiteral("ESC - Annulla"))->setObjectName(QStringLiteral("ESCAnnulla1"));
}

ui::AlignEdit *DocumentForm::Riga_numero(QFormLayout *f, QWidget *pagina, const char *nome, const char *titolo,
                                         int decimali)
{
    auto *e = new ui::AlignEdit(pagina, QString::fromLatin1(nome));
    e->setNumDec(decimali);
    f->addRow(QString::fromUtf8(titolo), e);
    return e;
}

ui::DateEdit *DocumentForm::Riga_data(QFormLayout *f, QWidget *pagina, const char *nome, const char *titolo)
{
    auto *e = new ui::DateEdit(pagina, QString::fromLatin1(nome));
    f->addRow(QString::fromUtf8(titolo), e);
    return e;
}

// With maiuscolo set the field is a ui::CodeEdit, otherwise a plain QLineEdit. Pulisci_campi
// recognises either by the ED_ prefix of its name, so a name without that prefix is not cleared
// there.
QLineEdit *DocumentForm::Riga_testo(QFormLayout *f, QWidget *pagina, const char *nome, const char *titolo,
                                    int lunghezza, bool maiuscolo)
{
    QLineEdit *e = maiuscolo ? new ui::CodeEdit(pagina) : new QLineEdit(pagina);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(lunghezza);
    f->addRow(QString::fromUtf8(titolo), e);
    return e;
}

std::pair<QGroupBox *, QFormLayout *> DocumentForm::Cornice_campi(QLayout *f, QWidget *pagina, const char *nome,
                                                                  const char *titolo)
{
    auto *g = new QGroupBox(QString::fromUtf8(titolo), pagina);
    if (nome)
        g->setObjectName(QString::fromLatin1(nome));
    // In a form layout the frame takes a whole row; any other layout receives it as an ordinary
    // widget.
    if (auto *modulo = qobject_cast<QFormLayout *>(f))
        modulo->addRow(g);
    else
        f->addWidget(g);
    // Tight: the frame adds its title, not a second margin.
    auto *l = new QFormLayout(g);
    l->setContentsMargins(6, 0, 6, 2);
    l->setVerticalSpacing(1);
    return {g, l};
}

QLabel *DocumentForm::Riga_etichetta(QFormLayout *f, QWidget *pagina, const char *nome, const char *titolo)
{
    auto *l = new QLabel(pagina);
    l->setObjectName(QString::fromLatin1(nome));
    f->addRow(QString::fromUtf8(titolo), l);
    return l;
}

ui::ComboBox *DocumentForm::Riga_scelta(QFormLayout *f, QWidget *pagina, const char *nome, const char *titolo,
                                        const QStringList &voci)
{
    auto *c = new ui::ComboBox(pagina, QString::fromLatin1(nome));
    c->addItems(voci);
    f->addRow(QString::fromUtf8(titolo), c);
    return c;
}

// The inner page control is made on the first call and reused later. It stays null in a form that
// never calls this, which is why other methods test it. It is only created here, not added to a
// layout.
std::pair<QWidget *, QFormLayout *> DocumentForm::Pagina_interna(const char *nome, const char *titolo)
{
    if (!dxTE_DOCUMENTO)
        dxTE_DOCUMENTO = new ui::PageControl(TS_DATI, QStringLiteral("dxTE_DOCUMENTO"));
    auto *w = new QWidget;
    w->setObjectName(QString::fromLatin1(nome));
    dxTE_DOCUMENTO->addPage(w, QString::fromUtf8(titolo));
    return {w, new QFormLayout(w)};
}

std::pair<QWidget *, QFormLayout *> DocumentForm::Pagina_altri_dati()
{
    auto [altri, fa] = Pagina_interna("dxTE_ALTR", " altri dati ");
    // The position in this list is the value Leggi_altri_dati hands back: 0 is blank, 1 "ordine di
    // acquisto". Reordering would change the meaning of existing values, and a fifth entry needs
    // the clamp in Mostra_altri_dati raised too.
    CB_TIPODOC_ID = Riga_scelta(
        fa, altri, "CB_TIPODOC_ID", "Tipo documento",
        {QString(), QStringLiteral("ordine di acquisto"), QStringLiteral("contratto"), QStringLiteral("convenzione")});
    ED_ORD_ID = Riga_testo(fa, altri, "ED_ORD_ID", "ID Documento", 20);
    ME_ORD_DATA = Riga_data(fa, altri, "ME_ORD_DATA", "Data");
    ED_ORD_CUP = Riga_testo(fa, altri, "ED_ORD_CUP", "Codice CUP", 15);
    ED_ORD_CIG = Riga_testo(fa, altri, "ED_ORD_CIG", "Codice CIG", 15);
    ED_ORD_COM = Riga_testo(fa, altri, "ED_ORD_COM", "Codice commessa", 30);
    ED_NOTECAU1 = Riga_testo(fa, altri, "ED_NOTECAU1", "Note", 100);
    ED_NOTECAU2 = Riga_testo(fa, altri, "ED_NOTECAU2", "", 100);
    ED_NOTECAU3 = Riga_testo(fa, altri, "ED_NOTECAU3", "", 100);
    return {altri, fa};
}

// Tells whether ATTESCMOV contains the given letter or an X, ignoring case. For the letter F, "bf"
// and "X" give true and "B" gives false. An empty table or a missing field counts as no letters.
bool DocumentForm::Domanda_uscita(Tabella &mag, char16_t lettera)
{
    const QString uscita = mag.Eof() || mag.FieldNum("ATTESCMOV") <= 0 ? QString() : mag.GetTrimString("ATTESCMOV");
    return uscita.contains(u'X', Qt::CaseInsensitive) || uscita.contains(QChar(lettera), Qt::CaseInsensitive);
}

// Moves from one given field straight to another, running the exit check on the way. Returns
// false, with nothing done, when w is not the starting field.
bool DocumentForm::Salta_campo(QWidget *w, QWidget *da, QWidget *a, const char *pagina)
{
    if (w != da)
        return false;
    // Both flags must be down or exitEdit would skip the check. It raises Uscita_gestita again, so
    // the focus change below does not cause a second check.
    Salta_uscita = false;
    Uscita_gestita = false;
    exitEdit(w);
    if (pagina)
        dxTE_DOCUMENTO->setCurrentPage(QString::fromLatin1(pagina));
    // The focus moves after the check and the page change, so this target wins over any focus they
    // set.
    a->setFocus();
    return true;
}

// Finds an options file in the CONTROLLI folder and renames one that still has the old name.
// Returns its path, or an empty string when there is none.
QString DocumentForm::File_opzioni(const char *nome, const char *vecchio, bool ripiego)
{
    const auto cartella =
        resolvePath(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")).toStdString());
    auto file = findInFolder(cartella, nome);
    const auto prima = findInFolder(cartella, vecchio);
    if (!file && prima) {
        std::error_code ec;
        // The error_code form does not throw. Success is judged by searching again, and if the new
        // name is still absent the old path is used only when ripiego allows it.
        std::filesystem::rename(*prima, cartella / nome, ec);
        file = findInFolder(cartella, nome);
        if (!file && ripiego)
            file = prima;
    }
    return file ? QString::fromStdString(file->string()) : QString();
}

// Fills the combo with a blank entry and the ASP1, ASP2... values, up to NUMASP. Empty values are
// skipped: NUMASP 3 with ASP2 blank gives two entries after the blank one.
void DocumentForm::Aspetti_esteriori(QComboBox *aspetto, const IniFile &ini)
{
    const QString attiva = QStringLiteral("ATTIVA");
    aspetto->clear();
    aspetto->addItem(QString());
    const int aspetti = Stringa_in_intero(ini.readString(attiva, QStringLiteral("NUMASP")).trimmed());
    for (int n = 1; n <= aspetti; ++n) {
        const QString voce = ini.readString(attiva, QStringLiteral("ASP") + QString::number(n)).trimmed();
        if (!voce.isEmpty())
            aspetto->addItem(voce);
    }
    // The built-in list depends on the count alone, so a positive NUMASP whose values are all
    // empty leaves just the blank entry.
    if (aspetti < 1)
        aspetto->addItems({QStringLiteral("Busta"), QStringLiteral("Cartone"), QStringLiteral("Cubi"),
                           QStringLiteral("Pedane sigillate"), QStringLiteral("Plastica"),
                           QStringLiteral("Plastica-Cartone"), QStringLiteral("Scatola"), QStringLiteral("Sfusi"),
                           QStringLiteral("Valigia"), QStringLiteral("Visibile"), QStringLiteral("Visibile+Sfusi")});
}

// Returns the record number itself when it is usable, 0 otherwise. The type must be S, V or SV,
// GIACENZA must be filled and the record not deleted. For a number in range the table is left on
// that record, even when it is refused.
int DocumentForm::Causale_scarico_valida(Tabella &causali, int record)
{
    // The range is tested first so that Go is not called with a record outside the table.
    if (record < 1 || uint32_t(record) > causali.RecCount())
        return 0;
    causali.Go(uint32_t(record));
    const QString tipo = causali.GetTrimString("TIPO").toUpper();
    const bool valida = (tipo == u"S" || tipo == u"V" || tipo == u"SV") && !causali.IsDeleted() &&
                        !causali.GetTrimString("GIACENZA").isEmpty();
    return valida ? record : 0;
}

// F2 is consumed even when the card field is hidden or disabled; only the focus move depends on
// its state.
bool DocumentForm::Tasto_carta(QKeyEvent *e, QWidget *carta)
{
    if (e->key() != Qt::Key_F2 || e->modifiers() != Qt::NoModifier)
        return false;
    if (carta->isEnabled() && carta->isVisible())
        carta->setFocus();
    return true;
}

bool DocumentForm::Causale_applicata(int codice, ui::AlignEdit *campo)
{
    // The applied code must be positive and equal to what the field shows. With 4 applied and 7
    // just typed, the details stay closed until 7 has been applied.
    if (codice > 0 && codice == int(campo->value()))
        return true;
    Mostra_messaggio(
        QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere al dettaglio del documento"));
    Focus(campo->objectName());
    return false;
}

// Adds up packages and weight over the lines that are neither deleted nor marked ELIMINATO.
// Weights 1.2 and 0.35 plus an eliminated line of 5 give 1.55. The scan leaves the table on its
// last record.
void DocumentForm::Colli_peso_in_testata(Tabella &righe, ui::AlignEdit *colli, ui::AlignEdit *peso)
{
    double c = 0, p = 0;
    for (uint32_t i = 1; i <= righe.RecCount(); ++i) {
        righe.Go(i);
        if (righe.IsDeleted() || righe.GetInteger("ELIMINATO") == 1)
            continue;
        c += righe.GetDouble("COLLI");
        p += righe.GetDouble("PESO");
    }
    // A total of zero does not overwrite the field, so a value typed by hand survives when the
    // lines carry none.
    if (c > 0)
        colli->setValue(c);
    if (p > 0)
        peso->setValue(Arrotonda(3, p));
}

// Reads the names from the first record of the table. The blank entry comes first, so while the 32
// depots are being added the position of each equals its number; Solo_depositi_con_nome then works
// on the full list.
void DocumentForm::Elenco_depositi(Tabella &dep, std::initializer_list<ui::ComboBox *> scelte)
{
    dep.GoTop();
    for (ui::ComboBox *c : scelte) {
        c->clear();
        c->addItem(QString());
        for (int i = 1; i <= 32; ++i) {
            const QString nome = dep.Eof() ? QString() : dep.GetTrimString(("DESC" + std::to_string(i)).c_str());
            c->addItem(QString::number(i) + QStringLiteral(" ") + nome);
        }
        Solo_depositi_con_nome(c, dep);
    }
}

void DocumentForm::Alla_chiusura(ui::WorkGrid *griglia, std::function<void()> chiudi)
{
    onClose([griglia, chiudi = std::move(chiudi)] {
        // The grid lets go of its table before chiudi runs, so it is not left attached to a table
        // that chiudi closes.
        griglia->attachTable(nullptr);
        chiudi();
    });
}

// Empties the fields found by kind or by the ED_ prefix, and on request the combos and the LB_D_
// and PN_D_ labels. Then it shows the first page again.
void DocumentForm::Pulisci_campi(ui::DateEdit *data, bool scelte, bool etichette)
{
    // The edit classes declare no meta-object of their own: findChildren of
    // them would match every line edit, so their kind is told apart here.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (dynamic_cast<ui::AlignEdit *>(e) || dynamic_cast<ui::DateEdit *>(e) ||
            e->objectName().startsWith(QStringLiteral("ED_")))
            e->clear();
    if (scelte)
        for (ui::ComboBox *c : findChildren<ui::ComboBox *>())
            c->setCurrentIndex(0);
    if (etichette)
        for (QLabel *l : findChildren<QLabel *>())
            if (l->objectName().startsWith(QStringLiteral("LB_D_")) ||
                l->objectName().startsWith(QStringLiteral("PN_D_")))
                l->clear();
    // Comes after the loop above, which also clears this date field along with the others.
    data->setDate(Oggi());
    PC_DOCUMENTO->setCurrentPage(TS_DATI);
    if (dxTE_DOCUMENTO)
        dxTE_DOCUMENTO->setCurrentPage(dxTE_DOCUMENTO->widget(0));
}

// Marks the form as empty and unmodified. Raising both exit flags stops the next exits from
// checking fields that were just cleared, until Enter or Tab lowers them in inputKeyDown.
void DocumentForm::Azzera_stato()
{
    m_modifiche = m_visto_caricato = false;
    Caricato = false;
    Corpo_lasciabile = true;
    Salta_uscita = true;
    Uscita_gestita = true;
}

// Sets the buttons for a new document: nothing to delete or browse, saving allowed. The email and
// reprint buttons are optional and may be null.
void DocumentForm::Stato_nuovo(ui::WorkGrid *griglia, Tabella &buffer, const QString &stato, bool suggerimento)
{
    Azzera_stato();
    TB_ELIMINA->setVisible(false);
    TB_PREV->setVisible(false);
    TB_NEXT->setVisible(false);
    TB_CONF->setVisible(true);
    TB_CONF->setEnabled(true);
    if (TB_EMAIL) {
        TB_EMAIL->setVisible(true);
        TB_EMAIL->setEnabled(true);
    }
    if (TB_RISTAMPA)
        TB_RISTAMPA->setVisible(false);
    TB_TASTI->setEnabled(true);
    griglia->attachTable(&buffer);
    Stato_documento(stato, suggerimento);
}

void DocumentForm::Stato_documento(const QString &stato, bool suggerimento)
{
    SB_INFO->setPanelText(0, stato);
    // The message about a document just registered takes precedence over the F9 hint.
    SB_INFO->setPanelText(1, !m_registrato.isEmpty() ? m_registrato
                             : suggerimento ? QStringLiteral(" Premere F9 per passare alla pagina del dettaglio")
                                            : QString());
    if (!m_in_salva) // a save of the member's own: this clearing ends it
        m_registrato.clear();
}

// Keeps the message as well as showing it, because the clearing after a save rewrites the same
// panel through Stato_documento.
void DocumentForm::Registrato(const QString &documento, int numero, const QDate &data, bool femminile)
{
    m_registrato = u' ' + documento + QStringLiteral(" n° ") + QString::number(numero) + QStringLiteral(" del ") +
                   Data_testo(data) + (femminile ? QStringLiteral(" registrata") : QStringLiteral(" registrato"));
    SB_INFO->setPanelText(1, m_registrato);
}

void DocumentForm::Salva_dalle_righe_f10()
{
    // The page change is the last condition, so the form leaves the lines only when a save can
    // start, and a refused change stops the save.
    if (Salva_dalle_righe() && TB_TASTI->isEnabled() && TB_CONF->isEnabled() && Vai_al_corpo(false))
        Esegui_salva([this] { Salva(); });
}

// Raises m_in_salva around the save so that Stato_documento keeps the message Registrato left. Any
// older message is dropped first, so a save that registers nothing shows none.
void DocumentForm::Esegui_salva(const std::function<void()> &salva)
{
    m_registrato.clear();
    m_in_salva = true;
    salva();
    m_in_salva = false;
    // Whatever the clearing wrote there: the saved document again.
    if (!m_registrato.isEmpty()) {
        SB_INFO->setPanelText(1, m_registrato);
        // Dropped once shown, so the next Stato_documento returns to the hint.
        m_registrato.clear();
    }
}

// Infers changes from the keys pressed in a loaded document. Printable text, Backspace, Delete and
// Insert count; text typed with Ctrl or Alt does not. Shift and the keypad are ignored as
// modifiers.
void DocumentForm::Osserva_tasto(QKeyEvent *e)
{
    if (!Caricato) {
        m_modifiche = m_visto_caricato = false;
        return;
    }
    // The first key after loading resets the flag before being judged, so keys used to find the
    // document do not count as changes, while this key still can.
    if (!m_visto_caricato) { // loaded since the last key
        m_visto_caricato = true;
        m_modifiche = false;
    }
    const Qt::KeyboardModifiers mod = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const bool testo =
        !e->text().isEmpty() && e->text().at(0).isPrint() && !(mod & (Qt::ControlModifier | Qt::AltModifier));
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        m_modifiche = true;
        break;
    default:
        if (testo)
            m_modifiche = true;
    }
}

bool Conferma_uscita()
{
    return Chiedi_conferma(QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?"), QStringLiteral(" Uscita "), 292) ==
           Si;
}

// Raising m_visto_caricato here means the next key does not reset m_modifiche, so a change
// recorded in between is kept.
void DocumentForm::Segna_caricato(bool caricato)
{
    Caricato = caricato;
    m_modifiche = false;
    m_visto_caricato = caricato;
}

// Without lines there is nothing to lose. A new document with lines counts as modified at once, a
// loaded one only after an edit.
bool DocumentForm::Documento_modificato()
{
    return Righe_presenti() && (!Caricato || m_modifiche);
}

void DocumentForm::Pulsante_email(std::function<void()> salva_email, bool clic)
{
    if (!TB_EMAIL) // a form may have placed it already
        TB_EMAIL = Aggiungi_pulsante(QStringLiteral(" F11 - Salva+Email"), QStringLiteral("TB_EMAIL"));
    // The button calls whatever is stored at the time of the click, so a later call replaces the
    // action. Each call with clic true adds another connection, so it should be true only once per
    // form.
    m_salva_email = std::move(salva_email);
    if (clic)
        QObject::connect(TB_EMAIL, &QAbstractButton::clicked, this, [this] {
            if (TB_TASTI->isEnabled())
                m_salva_email();
        });
}

// The lambdas copy the array of field pointers, not the fields, so the fields must live as long as
// the buttons. Both buttons of a group stand beside its first line.
DocumentForm::Pulsanti_note DocumentForm::Crea_pulsanti_note(Righe_note_form testa, Righe_note_form coda)
{
    Pulsanti_note p{};
    p.testa = Pulsante_ricerca(testa[0], "BTR_CODTES", "Ricerca le descrizioni per la testata",
                               [testa] { Scegli_note(true, testa); });
    p.salva_testa =
        Pulsante_ricerca(testa[0], "BTR_CODTESSAL", "Salva le Note di Testa per un\r\nsuccessivo riutilizzo",
                         [testa] { Salva_note(true, testa); });
    p.coda = Pulsante_ricerca(coda[0], "BTR_CODPIE", "Ricerca la descrizione per il piede",
                              [coda] { Scegli_note(false, coda); });
    p.salva_coda = Pulsante_ricerca(coda[0], "BTR_CODPIESAL", "Salva le Note di Coda per un\r\nsuccessivo riutilizzo",
                                    [coda] { Salva_note(false, coda); });
    return p;
}

void DocumentForm::Scegli_note(bool testa, const Righe_note_form &righe)
{
    Righe_note note;
    // If no note is chosen the lines keep their text; the focus goes to the first line either way.
    if (Scegli_note_preventivo(testa, note))
        for (size_t i = 0; i < righe.size(); ++i)
            righe[i]->setText(note[i]);
    righe[0]->setFocus();
}

void DocumentForm::Salva_note(bool testa, const Righe_note_form &righe)
{
    Salva_note_preventivo(testa, {righe[0]->text(), righe[1]->text(), righe[2]->text()});
    righe[0]->setFocus();
}

// The folder is tested at each call, so one created while the form is open is noticed. An empty
// setting is refused first, because QDir treats an empty path as the current folder.
bool DocumentForm::Area_pdf_pronta()
{
    const QString xmlpdf = Sessione_corrente().Area_xmlpdf.trimmed();
    if (!xmlpdf.isEmpty() && QDir(xmlpdf).exists())
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea Documenti XML - PDF non inizializzata.\n\nNon sarà "
                                    "possibile generare il file di stampa in PDF,\ne l'invio delle Email."));
    return false;
}

bool DocumentForm::Area_xml_pdf_pronta()
{
    const QString xmlpdf = Cartella_senza_separatore(Sessione_corrente().Area_xmlpdf);
    if (!xmlpdf.isEmpty() && QDir(xmlpdf).exists())
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea Documenti XML - PDF non inizializzata.\n\nImpossibile "
                                    "generare il file di stampa in PDF,\nla Fattura Elettronica XML e l'invio "
                                    "delle Email."));
    return false;
}

// Creates a small button beside a field. It takes no focus, so clicking it leaves the cursor in
// the field and does not set off the field's exit. The action runs only while the toolbar is
// enabled.
QWidget *DocumentForm::Pulsante_ricerca(QWidget *campo, const char *nome, const char *suggerimento,
                                        std::function<void()> azione)
{
    auto *b = new ui::LookupButton(campo->parentWidget(), QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QString::fromUtf8(suggerimento));
    b->setFocusPolicy(Qt::NoFocus);
    ui::placeBeside(campo, b);
    QObject::connect(b, &QToolButton::clicked, this, [this, azione = std::move(azione)] {
        if (TB_TASTI->isEnabled())
            azione();
    });
    return b;
}

DocumentForm::Pulsanti_cliente
DocumentForm::Crea_pulsanti_cliente_testata(QWidget *campo, QFormLayout *f, std::function<void()> info,
                                            std::function<void(bool nuovo)> nuovo_modifica)
{
    Pulsanti_cliente p;
    p.info =
        Pulsante_ricerca(campo, "BTR_INFOCLI", "Visualizza le informazioni aggiuntive del cliente", std::move(info));
    QWidget *pagina = campo->parentWidget();
    p.nuovo = new ui::ToolButton(QStringLiteral("Nuovo cliente"), pagina, QStringLiteral("BTR_NEWCLI"));
    p.modifica = new ui::ToolButton(QStringLiteral("Modifica cliente"), pagina, QStringLiteral("BTR_MODCLI"));
    auto *riga = new QHBoxLayout;
    for (ui::ToolButton *b : {p.nuovo, p.modifica}) {
        b->setFocusPolicy(Qt::NoFocus);
        riga->addWidget(b);
    }
    riga->addStretch(1);
    f->addRow(QString(), riga);
    // Each button keeps its own copy of the callback, which is why it is captured by copy and not
    // moved.
    QObject::connect(p.nuovo, &QAbstractButton::clicked, this, [this, nuovo_modifica] {
        if (TB_TASTI->isEnabled())
            nuovo_modifica(true);
    });
    QObject::connect(p.modifica, &QAbstractButton::clicked, this, [this, nuovo_modifica] {
        if (TB_TASTI->isEnabled())
            nuovo_modifica(false);
    });
    return p;
}

void DocumentForm::Focus(const QString &nome)
{
    Focus_controllo(nome, dxTE_DOCUMENTO);
}

QString DocumentForm::Testo_uscita() const
{
    return QStringLiteral("ATTENZIONE !\n\nDocumento con dettagli specificati (o annullati).\n\nSe si decide di "
                          "continuare i dati non verranno confermati.\n\nSi è sicuri di continuare con "
                          "l'operazione richiesta ?");
}

QString DocumentForm::Titolo_uscita() const
{
    return windowTitle() + QLatin1Char(' ');
}

// Prepares the form and returns false when the tables cannot be created or opened. The options are
// read between the two openings, so the second can depend on them.
bool DocumentForm::formShow()
{
    if (!m_ordine_pulsanti.isEmpty()) {
        QList<QWidget *> pulsanti;
        for (const QString &nome : std::as_const(m_ordine_pulsanti))
            pulsanti.append(TB_TASTI->findChild<QWidget *>(nome, Qt::FindDirectChildrenOnly));
        static_cast<ui::ToolRowLayout *>(m_tasti)->setOrder(pulsanti);
    }
    if (!Crea_tabelle_lavoro() || !Apri_tabelle())
        return false;
    Leggi_opzioni();
    if (!Apri_tabelle_opzioni())
        return false;
    if (auto *g = dynamic_cast<DocumentLineGrid *>(Griglia()); g && Righe_da_tastiera) {
        g->Tastiera_documento();
        // The menu's first item says how a line is added.
        const QList<QAction *> voci = MENU_RIGHE->actions();
        Voce_menu(QStringLiteral("MENU_00"), QStringLiteral("INS - Nuova Riga"), Qt::Key_Insert);
        QAction *nuova = MENU_RIGHE->actions().constLast();
        if (!voci.isEmpty()) {
            // Voce_menu appends at the end, so the action is taken out and put back in front. In
            // an empty menu it is already in place.
            MENU_RIGHE->removeAction(nuova);
            MENU_RIGHE->insertAction(voci.constFirst(), nuova);
        }
    }
    if (ui::WorkGrid *g = Griglia()) {
        // After a refused page change the lines page keeps the focus on its grid.
        PC_DOCUMENTO->keepFocusAfterRefusal(TS_CORPO, g);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(g, &QWidget::customContextMenuRequested, this,
                         [this, g](const QPoint &p) { MENU_RIGHE->popup(g->viewport()->mapToGlobal(p)); });
        // F9 from the lines goes back to the header; F10 saves from there too.
        g->onKeyDown = [this](QKeyEvent *e) {
            // The derived form sees each key first and can take over F9 and F10 by returning true.
            if (Tasto_righe(e))
                return true;
            if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::NoModifier) {
                Vai_al_corpo(false);
                return true;
            }
            if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::NoModifier) {
                Salva_dalle_righe_f10();
                return true;
            }
            return false;
        };
    }
    // The clearing needs the tables, options and grid prepared above; key handling is attached
    // after it.
    Azzera_variabili(true);
    keys().attach();
    return true;
}

// With Uscita_semplice the question does not look at the lines at all; otherwise Ok_Uscita
// decides. Neither way asks while the whole program is closing.
bool DocumentForm::canClose()
{
    if (!Uscita_semplice)
        return Ok_Uscita();
    return !Domanda_sempre || !Domanda_uscita_attiva || Sessione_corrente().Chiusura_programma || Conferma_uscita();
}

// Domanda_sempre asks as soon as there are lines, Domanda_se_modificato only when the document was
// changed. A loaded document with three untouched lines asks under the first and not under the
// second.
bool DocumentForm::Ok_Uscita()
{
    if (!Domanda_uscita_attiva || Sessione_corrente().Chiusura_programma)
        return true;
    if (!Domanda_sempre && !Domanda_se_modificato)
        return true;
    if (!(Domanda_sempre ? Righe_presenti() : Documento_modificato()))
        return true;
    return Chiedi_conferma(Testo_uscita(), Titolo_uscita(), 292) == Si;
}

// Brings the pages holding the named field to the front, then focuses it. The grid's name leads to
// the lines page, and an unknown name is ignored.
void DocumentForm::Focus_controllo(const QString &nome, ui::PageControl *pagine)
{
    if (ui::WorkGrid *g = Griglia(); g && nome == g->objectName()) {
        Vai_al_corpo(true);
        return;
    }
    QWidget *w = findChild<QWidget *>(nome);
    if (!w)
        return;
    // A field of a page of its own (the mail page) shows that page.
    QWidget *pagina = nullptr;
    // Climbs from the field to the outer page that contains it, stopping at the first match.
    for (QWidget *p = w->parentWidget(); p && !pagina; p = p->parentWidget())
        if (p->parentWidget() && PC_DOCUMENTO->indexOf(p) >= 0)
            pagina = p;
    if (pagina && pagina != TS_DATI && pagina != TS_CORPO)
        PC_DOCUMENTO->setCurrentPage(pagina);
    else
        Vai_al_corpo(false);
    // The inner pages come after the outer one, and pagine is null in forms that have none.
    if (pagine)
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (p->parentWidget() && pagine->indexOf(p) >= 0)
                pagine->setCurrentPage(p);
    // Must stay last, because a page change moves the focus to the first field of the page shown.
    w->setFocus();
}

bool DocumentForm::Nel_corpo() const
{
    return PC_DOCUMENTO->currentPage() == TS_CORPO;
}

// Returns whether the form is on the page asked for, with true straight away if it is already
// there. Callers use false to stop, as Salva_dalle_righe_f10 does.
bool DocumentForm::Vai_al_corpo(bool corpo)
{
    // By page, not name: a form may name its pages its own way.
    const int i = PC_DOCUMENTO->indexOf(corpo ? TS_CORPO : TS_DATI);
    if (PC_DOCUMENTO->currentIndex() == i)
        return true;
    return PC_DOCUMENTO->userChange(i);
}

void DocumentForm::exitEdit(QWidget *w)
{
    // One check per Enter or Tab; the first exit after a clearing runs none.
    if (Salta_uscita || Uscita_gestita) {
        // Only this flag is lowered. Uscita_gestita stays up after a clearing, so further exits
        // are skipped too until the next Enter or Tab.
        Salta_uscita = false;
        return;
    }
    Uscita_gestita = true;
    Uscita_campo(w);
}

// Returns true when the key is consumed. The function keys below are consumed even when their
// action is not allowed at that moment, so they do not reach the field.
bool DocumentForm::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The line grid has its own keys.
    if (ui::WorkGrid *g = Griglia(); g && (w == g || g->isAncestorOf(w))) {
        // A key of a hidden tool button (F5 of TB_PREV) is the lines' own.
        if (w == g && e->modifiers() == Qt::NoModifier) {
            if (ui::ToolButton *b = keys().boundButton(e->key()); b && !b->isVisible() && Tasto_righe(e))
                return true;
            // A lines page that hides " F10" saves by the key all the same.
            if (e->key() == Qt::Key_F10 && Righe_senza_barra && !TB_CONF->isVisible() && Salva_dalle_righe()) {
                Salva_dalle_righe_f10();
                return true;
            }
        }
        return e->key() == Qt::Key_F10 && !Salva_dalle_righe(); // F10 there only where the member allows it
    }
    const bool tasti = TB_TASTI->isEnabled();
    if (e->key() == Qt::Key_F11 && e->modifiers() == Qt::NoModifier && m_salva_email) {
        // The email save goes through Esegui_salva as well, and needs the save button both visible
        // and enabled.
        if (tasti && TB_CONF->isEnabled() && TB_CONF->isVisible())
            Esegui_salva(m_salva_email);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        // Lowers both flags, so leaving the field runs its check once. Returning false lets the
        // key go on and move the focus.
        Salta_uscita = false;
        Uscita_gestita = false;
        return false;
    case Qt::Key_F3:
        if (tasti && !Pagina_laterale && Caricato)
            Elimina();
        return true;
    case Qt::Key_F4:
        if (tasti && Ok_Pulizia())
            Azzera_variabili(true);
        return true;
    case Qt::Key_F5:
    case Qt::Key_F6:
        // Browsing by key needs a loaded document, whereas the toolbar buttons do not test for one
        // here.
        if (tasti && !Pagina_laterale && Caricato) {
            Scorri(e->key() == Qt::Key_F5 ? -1 : 1);
            m_modifiche = false;
        }
        return true;
    case Qt::Key_F8:
        if (tasti && !Pagina_laterale)
            Totale();
        return true;
    case Qt::Key_F9:
        if (tasti && !Pagina_laterale)
            Vai_al_corpo(true);
        return true;
    case Qt::Key_F10:
        if (tasti && !Pagina_laterale && TB_CONF->isEnabled())
            Esegui_salva([this] { Salva(); });
        return true;
    default:
        return false;
    }
}

bool Password_operazione()
{
    return Richiesta_password_amministratore(QString(),
                                             QStringLiteral("ATTENZIONE !\n\nOPERAZIONE CONSENTITA TRAMITE PASSWORD"),
                                             PSW_AMMINISTRATORE, QString());
}

// Returns true only if STATUS was written. Record 0 is refused before the password is asked;
// choice 1 writes 1, choice 2 writes 0, and anything else changes nothing.
bool Cambia_stato_contabile(Tabella &totfat, uint32_t record)
{
    if (record == 0 || !Password_operazione())
        return false;
    const int scelta =
        Messaggio_pulsanti(QStringLiteral("Operazione da effettuare : \n"), QStringLiteral(" Documento "),
                           {QStringLiteral("Blocco Documento a Contabilizzato"),
                            QStringLiteral("Ripristino Documento Contabilizzato"), QStringLiteral("Annulla")});
    bool scritto = false;
    // Read again under the lock: a record deleted meanwhile (its document
    // deleted elsewhere) is left alone.
    if ((scelta == 1 || scelta == 2) && Blocca_record(totfat, record))
        scritto = Scrivi_campo_registrato(totfat, record, "STATUS", scelta == 1 ? 1 : 0,
                                          QStringLiteral("Stato contabile documento"));
    // Runs on every path past the password, including a cancelled choice or a failed lock.
    totfat.Unlock(0);
    return scritto;
}

int Scelta_cambio_stato(const QStringList &pulsanti)
{
    return Messaggio_pulsanti(QStringLiteral("Operazione da effettuare per il cambio STATO a \n"),
                              QStringLiteral(" Documento "), pulsanti);
}

// Opens the customer or supplier list and copies the chosen codes into the two fields. The name
// field is not filled: the table is left on the chosen record for the caller to read. Without a
// choice the fields stay as they were and the focus returns to the one that was searched.
bool Scelta_parte_da_lista(Tabella &t, bool cliente, QLineEdit *nome, ui::AlignEdit *mmcc, ui::AlignEdit *ssss,
                           bool per_nome)
{
    const QString testo = nome->text().trimmed().toUpper();
    const int g = int(mmcc->value()), c = int(ssss->value()), modo = per_nome ? 2 : 1;
    const int r = cliente ? Apri_lista_clienti(t, testo, g, modo, c) : Apri_lista_fornitori(t, testo, g, modo, c);
    if (r <= 0) {
        (per_nome ? static_cast<QWidget *>(nome) : ssss)->setFocus();
        return false;
    }
    t.Go(uint32_t(r));
    mmcc->setValue(t.GetInteger("MMCC"));
    ssss->setValue(t.GetInteger("SSSS"));
    return true;
}

} // namespace vorn

/*
 * Drives the form on which documents are assigned to one driver. Picking a driver loads its rows
 * from Assegnazione_autisti into a work table, the grid's cell handlers write the edits straight
 * into that table, and saving turns the records back into Riga_assegnazione values for Salva.
 * Callbacks, handlers and loops share the table's one current record, so code here positions it
 * with Go before touching fields. The grid is detached while the table is refilled or the archives
 * are written. After a successful save or deletion the archives are reopened and the form restarts
 * empty, or closes if they cannot be reopened.
 */
#include "documents/magazzino/u_gaassfat.h"

#include "documents/magazzino/documenti_autisti.h"
#include "documents/magazzino/stampe_autisti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/vendite/distinte_autisti.h"
#include "platform/table/table.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace vorn {

TFM_GAASSFAT *FM_GAASSFAT = nullptr;

namespace {

// The order of these columns is part of the form's behaviour: nextColumn in Costruisci works with
// positions counted from 0, so TIPODOC is 0, NUMERO 1, DATA 3, CLIENTE 7 and TGEN 8. Inserting or
// moving a column means changing those numbers too.
std::vector<ui::GridColumn> colonneAssegnazione()
{
    const auto colonna = [](const char *campo, const char *titolo, int larghezza, char tipo) {
        return DocumentForm::Colonna_griglia(QStringLiteral("DBG_FAT"), campo, titolo, larghezza, tipo);
    };
    // A zero shows as an empty cell, so a row without a number, cause or customer code does not
    // fill up with zeros; 45 shows as "45".
    const auto intero = [](const QVariant &v) {
        const int n = v.toInt();
        return n == 0 ? QString() : QString::number(n);
    };
    std::vector<ui::GridColumn> cc;
    cc.push_back(colonna("TIPODOC", "Tipo", 36, 'C'));
    cc.back().upperCase = true;
    cc.back().maxLength = 1;
    cc.push_back(colonna("NUMERO", "Numero", 64, 'N'));
    cc.back().getText = intero;
    cc.back().fieldWidth = 6;
    cc.back().maxLength = 6;
    cc.push_back(colonna("SIGLAFAT", "Sigla", 40, 'C'));
    cc.push_back(colonna("DATA", "Data", 84, 'D'));
    cc.push_back(colonna("CODCAUSA", "Causale", 56, 'N'));
    cc.back().getText = intero;
    cc.push_back(colonna("MMCC", "", 44, 'N'));
    cc.back().getText = intero;
    cc.push_back(colonna("SSSS", "", 44, 'N'));
    cc.back().getText = intero;
    cc.push_back(colonna("CLIENTE", "Cliente", 230, 'C'));
    cc.back().maxLength = 30;
    cc.push_back(colonna("TGEN", "Totale docum.", 120, 'N'));
    cc.back().getText = [](const QVariant &v) {
        return Formatta_picture(v.toDouble(), {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2});
    };
    cc.back().decimals = 2;
    cc.back().fieldWidth = 15;
    cc.back().maxLength = 15;
    // Hidden from the user, but rowColor asks for this field by name to tint eliminated rows.
    cc.push_back(colonna("ELIMINATO", "", 10, 'N'));
    cc.back().visible = false;
    cc.push_back(colonna("NOTE", "Note", 380, 'C'));
    return cc;
}

// The fields of the work table that hold a document's number, date and suffix. Reading and writing
// both go through this one set, so a document read by rigaAutfat goes back to the same fields in
// scriviAutfat.
constexpr Campi_documento_autista Campi_autfat{"NUMERO", "DATA", "SIGLAFAT"};

// Builds a row from the table's current record; the caller must have called Go first.
Riga_assegnazione rigaAutfat(Tabella &b)
{
    Riga_assegnazione r;
    Leggi_documento_autista(b, Campi_autfat, r.doc);
    r.note = b.GetTrimString("NOTE");
    r.record = uint32_t(b.GetLong("PUNTA"));
    r.cancellata = b.IsDeleted();
    // A row counts as eliminated either because its record is deleted or because the ELIMINATO
    // flag is 1. The first case is also kept apart in cancellata, which scriviAutfat does not
    // write back.
    r.eliminato = r.cancellata || b.GetLong("ELIMINATO") == 1;
    return r;
}

// Overwrites the current record with the whole row, driver included, and leaves the Commit to the
// caller. Fields set in r by default are written as well, which is how Tipo_cella blanks a row.
void scriviAutfat(Tabella &b, const QString &nome, const QString &sigla, const Riga_assegnazione &r)
{
    b.ReplaceString("NOME_AUTIS", nome);
    b.ReplaceString("SIGLA_AUTI", sigla);
    Scrivi_documento_autista(b, Campi_autfat, r.doc);
    b.ReplaceString("NOTE", r.note);
    b.ReplaceDouble("PUNTA", r.record);
    b.ReplaceDouble("ELIMINATO", r.eliminato ? 1 : 0);
}

} // namespace

// Keeps the assignment object out of the header. It owns the work table shown by the grid, so it
// has to live as long as the form uses that table.
struct TFM_GAASSFAT::Stato
{
    Assegnazione_autisti assegnazione;
};

// The base class receives the title and the warning for a document that is already assigned. The
// print button is created before Costruisci, and from then on Pagina_cambiata and Azzera_variabili
// can show or hide it.
TFM_GAASSFAT::TFM_GAASSFAT(QWidget *owner)
    : Form_autisti(owner, QStringLiteral("FM_GAASSFAT"), QStringLiteral(" Assegnazione Fatture Autisti"),
                   QStringLiteral("ATTENZIONE ! Documento già assegnato")),
      m(std::make_unique<Stato>())
{
    Usa_testi_form({.uscita = QStringLiteral(" Uscita"),
                    .uscita_nota = QStringLiteral("Uscita"),
                    .pulizia = QStringLiteral(" F4 - Pulizia"),
                    .pulizia_nota = QStringLiteral("F4 - Pulizia variabili"),
                    .salva = QStringLiteral(" F10 - Salva"),
                    .salva_nota = QStringLiteral("F10 - Conferma i dati"),
                    .elimina = QStringLiteral(" Elimina"),
                    .elimina_nota = QStringLiteral("F3 - Elimina i dati"),
                    .pagina_dati = QStringLiteral(" Autista "),
                    .pagina_corpo = QStringLiteral(" Documenti")});
    // From here on a lookup by object name finds this button as TB_DEL, although the member is
    // still TB_ELIMINA.
    TB_ELIMINA->setObjectName(QStringLiteral("TB_DEL"));
    TB_STAMPA =
        Aggiungi_pulsante(QStringLiteral(" F7 - Esegue la stampa del Giro Autisti"), QStringLiteral("TB_STAMPA"));
    TB_STAMPA->setToolTip(QStringLiteral(" F7 - Esegue la stampa del Giro Autisti"));
    QObject::connect(TB_STAMPA, &QAbstractButton::clicked, this, [this] { TB_STAMPAClick(); });
    Costruisci();
}

// Defined in this file because destroying the unique_ptr needs the complete Stato.
TFM_GAASSFAT::~TFM_GAASSFAT()
{
    Chiudi_istanza(FM_GAASSFAT);
}

// Lays out the driver page, then the document grid with the callbacks that hold its editing rules.
// The callbacks capture the form and fetch the buffer when they run, so they do not depend on the
// record that was current here.
void TFM_GAASSFAT::Costruisci()
{
    QWidget *pagina = TS_DATI;
    auto *f = new QFormLayout;
    Pagina_dati()->addLayout(f);
    ED_NOME_AUTIS = Riga_testo(f, pagina, "ED_NOME_AUTIS", "Autista", 30);
    Maiuscole(ED_NOME_AUTIS);
    ED_NOME_AUTIS->setMinimumWidth(ui::widthForChars(ED_NOME_AUTIS, 30));
    BTR_AUTISTA = Pulsante_ricerca(ED_NOME_AUTIS, "BTR_AUTISTA", "Ricerca l'Autista", [this] { BTR_AUTISTAClick(); });
    ME_DATA = Riga_data(f, pagina, "ME_DATA", "Data distinta");
    // The designer on the two templates, when they exist.
    for (auto [campo, nome, modello] :
         {std::tuple{static_cast<QWidget *>(BTR_AUTISTA), "Image4", &Modello_assegnazione_autisti},
          std::tuple{static_cast<QWidget *>(ME_DATA), "Image5", &Modello_giro_autisti}}) {
        // The lambda copies the pointer, not the loop variable, which is gone when the button is
        // pressed. The pointer leads to a namespace constant that outlives the form.
        QWidget *b = Pulsante_ricerca(campo, nome, "Modifica il modello di stampa",
                                      [modello] { Disegna_modello_autisti(*modello); });
        static_cast<QAbstractButton *>(b)->setText(QStringLiteral("Modello"));
    }
    // Read only: the value comes from the chosen driver in Scegli_autista. TB_STAMPAClick looks at
    // whether it is filled to decide which route to print.
    ED_SIGLA_AUTI = Riga_testo(f, pagina, "ED_SIGLA_AUTI", "Sigla", 3);
    ED_SIGLA_AUTI->setReadOnly(true);
    ED_SIGLA_AUTI->setFocusPolicy(Qt::ClickFocus);
    Campi_ritorno({ME_DATA, ED_SIGLA_AUTI});
    Pagina_dati()->addStretch(1);

    DBG_FAT = new ui::WorkGrid(TS_CORPO, QStringLiteral("DBG_FAT"));
    DBG_FAT->setColumns(colonneAssegnazione());
    DBG_FAT->setBands({{QStringLiteral(" Documenti"), true}});
    Prepara_griglia(DBG_FAT, m->assegnazione, "NUMERO", "DATA");
    // The elimination test comes first, so an eliminated row that also has a note takes the
    // elimination colour. Other rows return an invalid QColor, meaning no colour of their own.
    DBG_FAT->rowColor = [](const std::function<QVariant(const QString &)> &v) {
        if (v(QStringLiteral("ELIMINATO")).toInt() == 1)
            return ui::bgrColor(0x00CAD5FB);
        if (!v(QStringLiteral("NOTE")).toString().trimmed().isEmpty())
            return ui::bgrColor(0x00C6E8FF);
        return QColor();
    };
    // A row not yet in the table accepts just type and number. Existing rows are locked once
    // eliminated or carrying a note. For the rest, type and number are open, and a row of type L
    // also opens date, customer and total, because its data are typed by hand instead of being
    // taken from a found document.
    DBG_FAT->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &b = m->assegnazione.Buffer();
        // The range test must precede Go: the grid can ask about row 0 or the row after the last,
        // where there is no record to read.
        if (r == 0 || r > b.RecCount())
            return campo == u"TIPODOC" || campo == u"NUMERO";
        b.Go(r);
        if (b.GetLong("ELIMINATO") == 1 || !b.GetTrimString("NOTE").isEmpty())
            return false;
        if (campo == u"TIPODOC" || campo == u"NUMERO")
            return true;
        return b.GetTrimString("TIPODOC").toUpper() == u"L" &&
               (campo == u"DATA" || campo == u"CLIENTE" || campo == u"TGEN");
    };
    // Each handler stores its value in the buffer itself and may rewrite testo with the normalised
    // form; false rejects the entry. Columns without a handler accept the text as it is.
    DBG_FAT->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        if (campo == u"TIPODOC")
            return Tipo_cella(r, testo);
        if (campo == u"NUMERO")
            return Numero_cella(r, testo);
        if (campo == u"DATA")
            return Data_cella(r, testo);
        if (campo == u"CLIENTE")
            return Cliente_cella(r, testo);
        if (campo == u"TGEN")
            return Totale_cella(r, testo);
        return true;
    };
    // A row typed in the grid starts with no archive record behind it and not eliminated, the two
    // values that Tipo_cella later preserves when it blanks a row.
    DBG_FAT->newRow = [](Table &t) {
        t.Replace("PUNTA", R_INTEGER, 0.0);
        t.Replace("ELIMINATO", R_INTEGER, 0.0);
    };
    // Picks the column the cursor goes to after an entry. A row of type L follows 0, 1, 3, 7, 8
    // and back to 0, skipping the suffix, cause and customer codes. Other rows just alternate
    // between type and number: from 0 to 1, and from anything else to 0. A row outside the table
    // has an empty type and follows the second path.
    DBG_FAT->nextColumn = [this](uint32_t r, int colonna) {
        Tabella &b = m->assegnazione.Buffer();
        QString tipo;
        if (r >= 1 && r <= b.RecCount()) {
            b.Go(r);
            tipo = b.GetTrimString("TIPODOC").toUpper();
        }
        if (tipo == u"L") {
            if (colonna == 1)
                return 3;
            if (colonna >= 3 && colonna <= 6)
                return 7;
            return colonna >= 8 ? 0 : colonna + 1;
        }
        return colonna == 0 ? 1 : 0;
    };
    Pagina_corpo()->addWidget(DBG_FAT, 1);

    Voci_elimina_riga(false, true);
}

// Confirm, print and delete belong to the driver page. Hiding them on the document page also
// disables their handlers, since TB_CONFClick, TB_DELClick and TB_STAMPAClick return when their
// button is not visible.
void TFM_GAASSFAT::Pagina_cambiata(bool corpo)
{
    Form_autisti::Pagina_cambiata(corpo);
    TB_CONF->setVisible(!corpo);
    TB_STAMPA->setVisible(!corpo);
    TB_ELIMINA->setVisible(!corpo && Caricato);
    if (corpo && DBG_FAT->rowCount() > 0)
        DBG_FAT->goToRow(0, 0);
    if (!corpo)
        ED_NOME_AUTIS->setFocus();
}

bool TFM_GAASSFAT::Apri_tabelle()
{
    return Apri_documento(DBG_FAT, m->assegnazione);
}

// Returns the form to a new assignment dated today; the argument is ignored. The editor is
// cancelled and the grid detached before Nuovo, so that the grid is not showing the table while
// the assignment is reset. It also undoes what Scegli_autista locks for a loaded driver: the name
// becomes editable and the search button returns.
void TFM_GAASSFAT::Azzera_variabili(bool)
{
    DBG_FAT->cancelEditor();
    DBG_FAT->attachTable(nullptr);
    m->assegnazione.Nuovo();
    Pulisci_campi(ME_DATA, true, true);
    ME_DATA->setDate(Oggi());
    ED_NOME_AUTIS->setReadOnly(false);
    Stato_nuovo(DBG_FAT, m->assegnazione.Buffer(), QStringLiteral(" Inserimento"));
    Azzera_griglia();
    TB_ELIMINA->setVisible(false);
    TB_CONF->setVisible(true);
    TB_STAMPA->setVisible(true);
    BTR_AUTISTA->setVisible(true);
    ED_NOME_AUTIS->setFocus();
}

// True when the name is that of the driver already loaded. Record 0 means no driver, so an empty
// name does not match an empty assignment.
bool TFM_GAASSFAT::Autista_tenuto(const QString &nome) const
{
    return m->assegnazione.Autista() != 0 && nome == m->assegnazione.Nome();
}

// Loads the driver at the given record number and refills the grid. A driver without initials is
// refused, as they are written on every row; both that case and a failed load reset the form.
void TFM_GAASSFAT::Scegli_autista(uint32_t record)
{
    Assegnazione_autisti &a = m->assegnazione;
    Tabella &autisti = a.Tabella_di(QStringLiteral("AUTISTI"));
    autisti.Go(record);
    if (autisti.GetTrimString("SIGLA_AUTI").isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Autista senza sigla"));
        Azzera_variabili(true);
        return;
    }
    DBG_FAT->attachTable(nullptr);
    if (!a.Carica_autista(record)) {
        Azzera_variabili(true);
        return;
    }
    ED_NOME_AUTIS->setText(a.Nome());
    ED_SIGLA_AUTI->setText(a.Sigla());
    Tabella &b = a.Buffer();
    // The work table is emptied before filling, so rows of a previously chosen driver do not stay
    // behind. The grid is attached again only after the last row is committed.
    b.Zap();
    for (const Riga_assegnazione &r : a.Righe()) {
        b.AppendBlank();
        scriviAutfat(b, a.Nome(), a.Sigla(), r);
        b.Commit();
    }
    DBG_FAT->attachTable(&b);
    // With an existing assignment the driver is locked: the name turns read only and the search
    // button disappears, so the loaded rows cannot pass to another driver. Otherwise the form
    // stays in insertion and another driver may still be picked.
    if (a.Modifica()) {
        Caricato = true;
        BTR_AUTISTA->setVisible(false);
        SB_INFO->setPanelText(0, QStringLiteral(" Modifica"));
        TB_ELIMINA->setVisible(true);
        ED_NOME_AUTIS->setReadOnly(true);
    }
    ED_NOME_AUTIS->setFocus();
}

// Does nothing once an existing assignment is loaded; changing driver then requires clearing the
// form first.
void TFM_GAASSFAT::BTR_AUTISTAClick()
{
    if (Caricato)
        return;
    Tabella &a = m->assegnazione.Tabella_di(QStringLiteral("AUTISTI"));
    a.Refresh();
    a.SetOrder(1);
    Parametri_lista p;
    p.titolo = QStringLiteral("Autisti");
    p.colonne = {{.campo = QStringLiteral("CODICE"),
                  .didascalia = QStringLiteral("Codice"),
                  .larghezza = 70,
                  .calcolo = [](Tabella &t) { return QString::number(t.RecNo()); }},
                 {.campo = QStringLiteral("NOME_AUTIS"),
                  .didascalia = QStringLiteral("Nome"),
                  .larghezza = 300,
                  .ordine = 1,
                  .chiave = QStringLiteral("UPPER(\"°\")")}};
    if (Apri_lista(a, p))
        Scegli_autista(a.RecNo());
    ED_NOME_AUTIS->setFocus();
}

// Normalises the type and, when it differs from the one stored, clears the rest of the row. If a
// row of type F with number 120 becomes L, number, customer and total of the old document are
// replaced by defaults, so they cannot be saved under the new type. A row not yet in the table
// only gets its text normalised.
bool TFM_GAASSFAT::Tipo_cella(uint32_t riga, QString &testo)
{
    const QString tipo = Tipo_documento_digitato(testo);
    Tabella &b = m->assegnazione.Buffer();
    if (riga >= 1 && riga <= b.RecCount()) {
        b.Go(riga);
        const QString prima = b.GetTrimString("TIPODOC").toUpper();
        if (!prima.isEmpty() && prima != tipo) {
            Riga_assegnazione vuota;
            // The link to the archive record and the elimination flag survive the blanking: the
            // row is still the same row, only its document changes.
            vuota.record = uint32_t(b.GetLong("PUNTA"));
            vuota.eliminato = b.GetLong("ELIMINATO") == 1;
            scriviAutfat(b, {}, {}, vuota);
        }
        b.ReplaceString("TIPODOC", tipo);
        b.Commit();
    }
    testo = tipo;
    return true;
}

// For type L the number is taken as typed, with no search. For other types it must lead to a
// document of the archives that passes Controllo_documento, and the whole document then replaces
// the row's data. When none is chosen the entry is rejected and the row stays as it was.
bool TFM_GAASSFAT::Numero_cella(uint32_t riga, QString &testo)
{
    Assegnazione_autisti &as = m->assegnazione;
    Tabella &b = as.Buffer();
    if (riga == 0 || riga > b.RecCount())
        return false;
    const int numero = Stringa_in_intero(testo);
    b.Go(riga);
    const QString tipo = b.GetTrimString("TIPODOC").toUpper();
    Riga_assegnazione r = rigaAutfat(b);
    if (tipo == u"L") {
        r.doc.tipo = QStringLiteral("L");
        r.doc.numero = numero;
        b.Go(riga);
        scriviAutfat(b, as.Nome(), as.Sigla(), r);
        b.Commit();
        return true;
    }
    const Archivi_documenti_autista a = as.Archivi_ricerca();
    // The row's own document does not count against it.
    QString chiavi = Chiavi();
    // Without this, confirming the number already in the row would find the document among the
    // keys in use. A row still at number 0 has no key to take out.
    if (r.doc.numero > 0)
        chiavi.remove(Chiave_documento_autista(r.doc.tipo, r.doc.numero, r.doc.data, r.doc.codcausa));
    Documento_autista doc;
    if (!Scegli_documento_autista(
            a, tipo, numero, [&](const Documento_autista &d) { return as.Controllo_documento(d, chiavi); }, doc, true))
        return false;
    r.doc = doc;
    // Positioned again because the key collection and the search ran since the last Go.
    b.Go(riga);
    scriviAutfat(b, as.Nome(), as.Sigla(), r);
    b.Commit();
    testo = QString::number(doc.numero);
    // The document also fills cells other than the one being edited. The reload waits for the
    // event loop, so it runs after this validation has returned to the grid.
    QTimer::singleShot(0, this, [this] { DBG_FAT->reload(); });
    return true;
}

// The typed name only sets where the list opens; what is stored comes from the customer picked
// there. Codes and name are written together from that record, so they always agree. Leaving the
// list without a choice rejects the entry.
bool TFM_GAASSFAT::Cliente_cella(uint32_t riga, QString &testo)
{
    Assegnazione_autisti &as = m->assegnazione;
    Tabella &c = as.Tabella_di(QStringLiteral("CLIENTI"));
    Tabella &b = as.Buffer();
    if (riga == 0 || riga > b.RecCount())
        return false;
    // The generic "Clienti" list on the typed name (on the first customer
    // when the name is not there).
    c.Refresh();
    c.SetOrder(2);
    c.SetSoftSeek(true);
    if (!c.Seek(testo.trimmed().toUpper()))
        c.GoTop();
    // Switched off again because the table is shared with other searches, which expect the normal
    // behaviour of Seek.
    c.SetSoftSeek(false);
    const QString testo_chiave = QStringLiteral("UPPER(\"°\")");
    Parametri_lista p{.titolo = QStringLiteral("Clienti")};
    p.colonne = {{.campo = QStringLiteral("RAG_SOC"),
                  .didascalia = QStringLiteral("Ragione sociale"),
                  .larghezza = 230,
                  .ordine = 2,
                  .chiave = testo_chiave},
                 {.campo = QStringLiteral("MMCC"),
                  .didascalia = QStringLiteral("MMCC"),
                  .larghezza = 40,
                  .ordine = 1,
                  .chiave = QStringLiteral("STR(°,4)")},
                 {.campo = QStringLiteral("SSSS"),
                  .didascalia = QStringLiteral("SSSS"),
                  .larghezza = 40,
                  .ordine = 1,
                  .chiave = QStringLiteral("STR([2],4)+STR(°,4)")},
                 {.campo = QStringLiteral("COD_PARTIV"),
                  .didascalia = QStringLiteral("P.Iva"),
                  .larghezza = 120,
                  .ordine = 3,
                  .chiave = testo_chiave},
                 {.campo = QStringLiteral("COD_FISCAL"),
                  .didascalia = QStringLiteral("Cod.Fiscale"),
                  .larghezza = 120,
                  .ordine = 3,
                  .chiave = testo_chiave},
                 {.campo = QStringLiteral("LOCALITA"), .didascalia = QStringLiteral("Località"), .larghezza = 200}};
    if (!Apri_lista(c, p) || c.Eof())
        return false;
    b.Go(riga);
    b.ReplaceDouble("MMCC", c.GetLong("MMCC"));
    b.ReplaceDouble("SSSS", c.GetLong("SSSS"));
    b.ReplaceString("CLIENTE", c.GetTrimString("RAG_SOC"));
    b.Commit();
    testo = c.GetTrimString("RAG_SOC");
    QTimer::singleShot(0, this, [this] { DBG_FAT->reload(); });
    return true;
}

// The amount is rounded before it is stored, so buffer and cell hold the same value: 1234.567 is
// saved as 1234.57 and handed back as "1234.57".
bool TFM_GAASSFAT::Totale_cella(uint32_t riga, QString &testo)
{
    Tabella &b = m->assegnazione.Buffer();
    if (riga == 0 || riga > b.RecCount())
        return false;
    const double v = Arrotonda(2, Stringa_in_numero(testo));
    b.Go(riga);
    b.ReplaceDouble("TGEN", v);
    b.Commit();
    testo = QString::number(v, 'f', 2);
    return true;
}

// Checks the driver, asks for confirmation, collects the rows and saves. Every exit before the
// grid is detached leaves the typed data in place.
void TFM_GAASSFAT::TB_CONFClick()
{
    Assegnazione_autisti &as = m->assegnazione;
    if (!TB_CONF->isEnabled() || !TB_CONF->isVisible())
        return;
    Vai_al_corpo(false);
    // The name in the field must still be that of the loaded driver; otherwise the rows would be
    // saved under a driver other than the one on screen.
    if (as.Autista() == 0 || ED_NOME_AUTIS->text().trimmed().toUpper() != as.Nome()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare prima l'Autista"));
        ED_NOME_AUTIS->setFocus();
        return;
    }
    if (Chiedi_conferma(QStringLiteral("Assegnazione documenti. Confermi ?"), QStringLiteral(" Autisti "), 292) != Si) {
        ED_NOME_AUTIS->setFocus();
        return;
    }
    // The rows are read from the buffer, not from the grid, so an editor still open is closed
    // first.
    DBG_FAT->cancelEditor();
    std::vector<Riga_assegnazione> righe;
    Tabella &b = as.Buffer();
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        righe.push_back(rigaAutfat(b));
    }
    // The day list is offered only if some row is live, numbered and without a note. With 101
    // plain, 102 carrying a note and 103 eliminated, 101 alone is enough; without it the question
    // is skipped and distinta stays false.
    const bool nuovi = std::any_of(righe.begin(), righe.end(), [](const Riga_assegnazione &r) {
        return !r.eliminato && r.doc.numero > 0 && r.note.isEmpty();
    });
    bool distinta = false;
    if (nuovi) {
        distinta = Chiedi_conferma(QStringLiteral("Memorizzo anche la Distinta del Giorno ?"),
                                   QStringLiteral(" Autisti "), 292) == Si;
        if (distinta && (ME_DATA->isEmptyDate() || !ME_DATA->date().isValid())) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire la data per la Distinta"));
            ME_DATA->setFocus();
            return;
        }
    }
    DBG_FAT->attachTable(nullptr);
    Esito_assegnazione esito;
    bool salvata = false;
    {
        ui::BusyCursor attesa;
        salvata = as.Salva(righe, distinta, ME_DATA->date(), esito);
    }
    // The table goes back to the grid with the rows intact. Salva names the field at fault by
    // object name; when that is the grid, or no widget has the name, focus goes to the driver.
    if (!salvata) {
        DBG_FAT->attachTable(&b);
        if (QWidget *w = findChild<QWidget *>(esito.campo); w && esito.campo != u"DBG_FAT")
            w->setFocus();
        else
            ED_NOME_AUTIS->setFocus();
        return;
    }
    // Printed only when a day list was recorded, and before the archives are reopened and the form
    // reset.
    if (esito.distinta > 0)
        Stampa_assegnazione_autisti(as.Tabella_di(QStringLiteral("DITTA")), esito.righe);
    if (!as.Riapri_archivi()) {
        close();
        return;
    }
    Azzera_variabili(true);
}

// Works only on an assignment loaded from the archives. If the deletion fails the grid gets its
// table back and the form stays as it was.
void TFM_GAASSFAT::TB_DELClick()
{
    Assegnazione_autisti &as = m->assegnazione;
    if (!Caricato || !TB_ELIMINA->isVisible())
        return;
    if (Chiedi_conferma(QStringLiteral("Eliminazione assegnazione documenti. Confermi ?"), QStringLiteral(" Autisti "),
                        292) != Si)
        return;
    DBG_FAT->attachTable(nullptr);
    Esito_assegnazione esito;
    bool fatto = false;
    {
        ui::BusyCursor attesa;
        fatto = as.Elimina_tutte(esito);
    }
    if (fatto) {
        if (as.Riapri_archivi())
            Azzera_variabili(true);
        else
            close();
        return;
    }
    DBG_FAT->attachTable(&as.Buffer());
    ED_NOME_AUTIS->setFocus();
}

// With a driver loaded, the route is built from the rows in the buffer, so edits not yet saved are
// included. Otherwise a null pointer is passed in place of the rows.
void TFM_GAASSFAT::TB_STAMPAClick()
{
    Assegnazione_autisti &as = m->assegnazione;
    if (!TB_STAMPA->isVisible())
        return;
    std::vector<Riga_giro> giro;
    QStringList avvisi;
    bool abbandonato = false;
    {
        Avanzamento_barra avanzamento(SB_INFO);
        if (!ED_SIGLA_AUTI->text().trimmed().isEmpty() && as.Autista() != 0) {
            std::vector<Riga_assegnazione> righe;
            Tabella &b = as.Buffer();
            for (uint32_t r = 1; r <= b.RecCount(); ++r) {
                b.Go(r);
                righe.push_back(rigaAutfat(b));
            }
            giro = as.Giro(&righe, avvisi, &avanzamento, &abbandonato);
        } else {
            giro = as.Giro(nullptr, avvisi, &avanzamento, &abbandonato);
        }
    }
    // An interrupted run ends silently, dropping both the warnings and the partial route.
    if (abbandonato)
        return;
    for (const QString &a : avvisi)
        Mostra_messaggio(a);
    if (giro.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti"));
        return;
    }
    Stampa_giro_autisti(as.Tabella_di(QStringLiteral("DITTA")), giro);
}

// F7 prints only when focus is outside the grid and its child widgets, such as an open cell
// editor; there the key goes on to the base class.
bool TFM_GAASSFAT::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (e->key() == Qt::Key_F7 && e->modifiers() == Qt::NoModifier && w != DBG_FAT && !DBG_FAT->isAncestorOf(w)) {
        TB_STAMPAClick();
        return true;
    }
    return Form_autisti::inputKeyDown(w, e);
}

} // namespace vorn

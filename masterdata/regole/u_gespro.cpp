/*
 * Edits a promotion as a header card with seven codes from ARTVAR, plus two grids of lines for
 * accessories and models. The grids do not edit PROMOACC and PROMOMEZ: opening a line page copies
 * the promotion's lines into the work tables _PROART and _PROMEZ, and saving writes them back.
 * PUNTA links a work row to its source record, and an owner code kept for each work table tells
 * which promotion its rows belong to. A save locks both line tables, writes the lines after the
 * header and then unlocks; a deletion takes the same locks before removing header and lines.
 */
#include "masterdata/regole/u_gespro.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace vorn {

TFM_GESPRO *FM_GESPRO = nullptr;

namespace {

Descrizione_scheda Descrizione_promozioni()
{
    Descrizione_scheda d;
    d.nome_form = QStringLiteral("FM_GESPRO");
    d.titolo = QStringLiteral(" Gestione Promozioni");
    d.tabella = QStringLiteral("PROMOZIO");
    // Every table that the methods below request through Tabella_laterale is named here; a new
    // lookup table has to be added to this list too.
    d.altre_tabelle = {QStringLiteral("ARTICOLI"), QStringLiteral("ARTVAR"),   QStringLiteral("MEZZI"),
                       QStringLiteral("PROMOACC"), QStringLiteral("PROMOMEZ"), QStringLiteral("TAB_DEP"),
                       QStringLiteral("TAB_IVA"),  QStringLiteral("TAB_MAG")};
    d.opzioni = QStringLiteral("FMS");
    // The same width is used for the CODICE field and for the padded keys that look up lines in
    // PROMOACC and PROMOMEZ.
    d.larghezza_codice = 10;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire la descrizione");
    d.bloccato = QStringLiteral(" Promozione bloccata da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Promozioni vuoto.");
    // A second promotion with a code that exists is never appended.
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice Promozione già presente in archivio. Promozione non confermata");
    d.elimina = QStringLiteral("Eliminazione Promozione. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Promozione ");
    d.titolo_lista = QStringLiteral("Promozioni");
    d.lista = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), 150, 1, QStringLiteral("UPPER(\"°\")")},
               {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 300, 0, {}}};
    return d;
}

const QString kChiave = QStringLiteral("UPPER(\"°\")");

// Sales VAT codes offered for an accessory line.
const QString kFiltro_iva = QStringLiteral(
    "UPPER(ACC4)$ \"V \" .AND.UPPER(RIGA1)<>\"RIT.\" .AND.UPPER(VENTILA)<>\"N\" .AND. !EMPTY(CODICE) .AND.(!EMPTY("
    "ALIQUOTA) .OR. !EMPTY(ESENZIONE)) .AND. UPPER(ACC5)<>\"S\" .AND. EMPTY(INDETRA)");
// The same filter as kFiltro_iva in SQL form; both go to Cerca_codice_iva together, so a change to
// one needs the same change in the other. A blank field of the first form is a NULL here: ACC4 in
// "V " becomes 'V' or NULL.
const QString kFiltro_iva_sql = QStringLiteral(
    "(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (UPPER(RIGA1)<>'RIT.') AND (UPPER(VENTILA)<>'N') AND (CODICE IS NOT "
    "NULL) AND ((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND (UPPER(ACC5)<>'S') AND (INDETRA IS NULL)");

// Grid name and field name are joined into the column name, so "DBG_ACC" and "CODART" give the
// "DBG_ACCCODART" that columnByName is asked for. Passing a picture makes the column right-aligned
// and formatted; without one the text is shown as it is. Captions are read as UTF-8 because of
// accents such as the one in "Qtà".
ui::GridColumn Colonna(const char *griglia, const char *campo, const char *titolo, int larghezza, char tipo,
                       const char *picture = nullptr)
{
    ui::GridColumn c;
    c.name = QString::fromLatin1(griglia) + QString::fromLatin1(campo);
    c.field = QString::fromLatin1(campo);
    c.caption = QString::fromUtf8(titolo);
    c.width = larghezza;
    c.type = tipo;
    if (picture) {
        const QString p = QString::fromLatin1(picture);
        // The decimals are the characters after the comma: "@ZE 99,99" has 9 characters with the
        // comma at index 6, so 9 - 6 - 1 gives 2. A picture without a comma gives 0. The dots only
        // group thousands.
        const int decimali = p.contains(QLatin1Char(',')) ? int(p.size() - p.indexOf(QLatin1Char(',')) - 1) : 0;
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        // The cell's text has the decimal comma.
        c.getText = [p, decimali](const QVariant &v) {
            return Formatta_picture(Stringa_in_numero(v.toString()), {.picture = p, .decimali = decimali});
        };
    }
    return c;
}

// Pads the code to the full width of the key field, so that a seek for "AB" does not stop on
// "ABC": "ab1" with width 10 becomes "AB1" and seven blanks. A longer text is cut to the width,
// one reason why callers confirm the hit with Stesso_codice.
QString Chiave(const QString &codice, int larghezza)
{
    return codice.trimmed().toUpper().leftJustified(larghezza, QLatin1Char(' '), true);
}

// The end of the table is tested first, so no field is read past the last record. That also makes
// this the loop condition for scanning the lines of one promotion: it turns false at the next code
// or at the end.
bool Stesso_codice(const Tabella &t, const char *campo, const QString &codice)
{
    return !t.Eof() && t.GetTrimString(campo).trimmed().toUpper() == codice.trimmed().toUpper();
}

// The generic list "Codici" on a code table, positioned on the typed code.
bool Lista_codici(Tabella &t, const QString &titolo, const QString &codice, int larghezza_descrizione)
{
    t.Refresh();
    t.SetOrder(1);
    t.SetSoftSeek(true);
    t.Seek(codice.trimmed().toUpper());
    if (!t.Found())
        t.GoTop();
    // Soft seek is a setting of the shared table, so it is switched off before anything else seeks
    // on it.
    t.SetSoftSeek(false);
    // True means that a row was chosen and the table stands on it; callers read its fields
    // straight afterwards. Closing the list without a choice, or an empty table, gives false.
    return Apri_lista(t, {.titolo = titolo,
                          .colonne = {{.campo = QStringLiteral("CODICE"),
                                       .didascalia = QStringLiteral("Codice"),
                                       .larghezza = 150,
                                       .ordine = 1,
                                       .chiave = kChiave},
                                      {.campo = QStringLiteral("DESC"),
                                       .didascalia = QStringLiteral("Descrizione"),
                                       .larghezza = larghezza_descrizione,
                                       .ordine = 2,
                                       .chiave = kChiave}}}) &&
           !t.Eof();
}

// The article or model of a line: the typed code when it exists, else the
// one chosen in the list; the table is left on it.
bool Trova_codice(Tabella &t, const QString &testo)
{
    const QString codice = testo.trimmed().toUpper();
    t.Refresh();
    t.SetOrder(1);
    // An empty text skips the seek and goes to the list. The width of 20 is that of the article
    // and model codes.
    if (!codice.isEmpty() && t.Seek(Chiave(codice, 20)) && Stesso_codice(t, "CODICE", codice))
        return true;
    return Lista_codici(t, QStringLiteral("Codici"), codice, 350);
}

} // namespace

// Only the objects for the work tables are made here; formShow creates the files and attaches the
// grids. The models' columns are fixed and set here, while those of the accessories depend on the
// settings in TAB_MAG and are set by Colonne_colore_taglia.
TFM_GESPRO::TFM_GESPRO(QWidget *owner)
    : TFM_ANAGRAFICA(owner, Descrizione_promozioni()), m_acc(std::make_shared<Tabella>(QStringLiteral("_PROART"))),
      m_mez(std::make_shared<Tabella>(QStringLiteral("_PROMEZ")))
{
    Pagina(QStringLiteral("Promozione"), QStringLiteral("LMDSP_PRO"));
    Pagine_widget()->setObjectName(QStringLiteral("dxPROMOZIONI"));
    QLineEdit *codice = Testo(QStringLiteral("CODICE"), 10, true);
    QLineEdit *desc = Testo(QStringLiteral("DESC"), 45);
    Imposta_codice(codice, desc);
    BTR_CODICE->setToolTip(QStringLiteral("Ricerca Codice"));
    Riga(QStringLiteral("Codice"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Descrizione"), {desc});
    Riga(QString(), {Testo(QStringLiteral("DESC1"), 45)});
    // Builds one row with code, search button and description, and records the pair of code and
    // label in m_codici. Loading, leaving a field and the search button all work from that list,
    // so a code field made without this helper would get no check and no description.
    auto vario = [this](const char *campo, const char *etichetta, const char *titolo) {
        QLineEdit *e = Testo(QString::fromLatin1(campo), 20, true);
        ui::DescLabel *l = Etichetta(QString::fromLatin1(etichetta));
        m_codici.push_back({e, l});
        Riga(QString::fromUtf8(titolo), {e,
                                         Pulsante_ricerca(QStringLiteral("BTR_") + QString::fromLatin1(campo),
                                                          QStringLiteral("Ricerca ") + QString::fromUtf8(titolo),
                                                          [this, e] { BTR_ARTVARClick(e); }),
                                         l});
    };
    Riga(QStringLiteral("Promozione n° 1"), {});
    vario("CODPRO1", "PRO1", "Codice (Parte Concessionario)");
    vario("CODPRO2", "PRO2", "Codice (Parte Casa Madre)");
    Riga(QStringLiteral("Promozione n° 2"), {});
    vario("CODPRO3", "PRO3", "Codice (Parte Concessionario)");
    vario("CODPRO4", "PRO4", "Codice (Parte Casa Madre)");
    Riga(QStringLiteral("Rottamazione"), {});
    vario("CODROT1", "ROT1", "Codice (Parte Concessionario)");
    vario("CODROT2", "ROT2", "Codice (Parte Statale)");
    vario("CODROT3", "ROT3", "Codice (Parte Comunale)");
    Gruppo(QStringLiteral(" Periodo di Validtà "), {},
           {{QStringLiteral("Da data"), {Data(QStringLiteral("DATAINI"))}},
            {QStringLiteral("a data"), {Data(QStringLiteral("DATAFIN"))}}});

    Pagina_accessori = Pagina(QStringLiteral("Accessori"), QStringLiteral("LMDSP_ACC"));
    DBG_ACC = new ui::WorkGrid(this, QStringLiteral("DBG_ACC"));
    DBG_ACC->markField.clear();
    Riga(QString(), {DBG_ACC});
    Pagina_mezzi = Pagina(QStringLiteral("Appartenenza Mezzi"), QStringLiteral("LMDSP_MEZ"));
    DBG_MEZ = new ui::WorkGrid(this, QStringLiteral("DBG_MEZ"));
    DBG_MEZ->markField.clear();
    ui::GridColumn descrizione_mezzo = Colonna("DBG_MEZ", "DESC", "Descrizione", 350, 'C');
    // The description comes from MEZZI when a code is accepted and is not written to PROMOMEZ, so
    // typing in it would have no lasting effect.
    descrizione_mezzo.readOnly = true;
    ui::GridColumn codice_mezzo = Colonna("DBG_MEZ", "CODMEZ", "Codice", 150, 'C');
    codice_mezzo.upperCase = true;
    DBG_MEZ->setColumns({codice_mezzo, descrizione_mezzo});
    Riga(QString(), {DBG_MEZ});

    // The text is passed by reference: a check may replace what was typed, and false refuses it.
    // recno is the row in _PROART, where the checks for article and unit also fill in other
    // columns.
    DBG_ACC->validate = [this](uint32_t recno, const QString &campo, QString &testo) {
        if (campo == QLatin1String("CODART"))
            return Controllo_articolo(recno, testo);
        if (campo == QLatin1String("UM"))
            return Controllo_um(recno, testo);
        if (campo == QLatin1String("ALIQUOTA"))
            return Controllo_iva(recno, testo);
        const double v = Stringa_in_numero(testo);
        if (campo == QLatin1String("QTA") && v < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
            return false;
        }
        if (campo == QLatin1String("SCONTO1") || campo == QLatin1String("SCONTO2")) {
            if (v < 0) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
                return false;
            }
            // The fields are N 5.2: a discount from 100 up would be stored as
            // asterisks and read back 0, so it is refused.
            if (v > 99.99) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto maggiore di 99,99"));
                return false;
            }
        }
        if (campo == QLatin1String("COLORE") || campo == QLatin1String("TAGLIA")) {
            // The item chosen is the number, a blank and the name.
            const int n = Stringa_in_intero(testo.left(2).trimmed());
            // The first two characters are enough for the number: "12 Rosso" gives 12, and "5 Blu"
            // gives "5 ", trimmed to 5. Plain typed numbers pass through the same path.
            if (n < 0 || n > 32) {
                Mostra_messaggio(campo == QLatin1String("COLORE")
                                     ? QStringLiteral("ATTENZIONE ! Codice Colore disponibile da Zero a 32")
                                     : QStringLiteral("ATTENZIONE ! Codici Taglia disponibile da Zero a 32"));
                return false;
            }
            // The column is numeric and two wide, so the name is dropped and only the number is
            // handed back.
            testo = QString::number(n);
        }
        return true;
    };
    DBG_MEZ->validate = [this](uint32_t recno, const QString &campo, QString &testo) {
        return campo != QLatin1String("CODMEZ") || Controllo_mezzo(recno, testo);
    };
    // Enter: from the article to its VAT code when it has none, else to the
    // quantity; the models' grid stays on the code, one row per Enter.
    DBG_ACC->nextColumn = [this](uint32_t recno, int colonna) {
        // The article cell is the one with a rule of its own here; for the others -1 names no
        // column.
        if (colonna != DBG_ACC->columnByName(QStringLiteral("DBG_ACCCODART")))
            return -1;
        bool senza_iva = true;
        try {
            // The row is read from the work table because Controllo_articolo has just written the
            // VAT code there. If the read fails, senza_iva stays true and the focus goes to the
            // VAT cell.
            m_acc->Go(recno);
            senza_iva = m_acc->Eof() || m_acc->GetTrimString("ALIQUOTA").trimmed().isEmpty();
        } catch (const TableError &e) {
            Errore_tabella(*m_acc, e);
        }
        return DBG_ACC->columnByName(senza_iva ? QStringLiteral("DBG_ACCALIQUOTA") : QStringLiteral("DBG_ACCQTA"));
    };
    DBG_MEZ->nextColumn = [this](uint32_t, int) { return DBG_MEZ->columnByName(QStringLiteral("DBG_MEZCODMEZ")); };
    // Enter on an empty article, VAT or model cell runs its lookup at once;
    // a value chosen lets the Enter go on.
    for (ui::WorkGrid *g : {DBG_ACC, DBG_MEZ})
        g->onKeyDown = [g](QKeyEvent *e) {
            // Enter on the numeric keypad carries KeypadModifier, so that modifier is masked out;
            // with Ctrl, Shift or Alt the key is left alone. An open editor handles its own Enter.
            if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || (e->modifiers() & ~Qt::KeypadModifier) ||
                g->editorOpen())
                return false;
            const QModelIndex i = g->currentIndex();
            const int c = g->focusedColumn();
            if (!i.isValid() || c < 0 || !i.data(Qt::DisplayRole).toString().trimmed().isEmpty())
                return false;
            const QString campo = g->gridModel()->columns()[size_t(c)].field;
            if (campo != u"CODART" && campo != u"ALIQUOTA" && campo != u"CODMEZ")
                return false;
            // The key counts as handled even when the lookup yields nothing: the grid then does
            // not advance and the cell can be tried again.
            if (g->checkEmptyCell())
                g->advance();
            return true;
        };
    // Lines are read when their page is opened, not when the promotion is loaded. Scrivi_righe
    // relies on this to tell lines never shown from lines edited. The connection is made after the
    // pages exist, so adding them triggers no load.
    QObject::connect(Pagine_widget(), &QTabWidget::currentChanged, this, [this](int i) {
        QWidget *p = Pagine_widget()->widget(i);
        if (p == Pagina_accessori)
            LMDSP_ACCEnter();
        else if (p == Pagina_mezzi)
            LMDSP_MEZEnter();
    });
    // The handler holds its own shared pointers instead of this, so the work tables are still
    // there to be closed whatever is destroyed first.
    onClose([acc = m_acc, mez = m_mez] {
        acc->Close();
        mez->Close();
    });
}

TFM_GESPRO::~TFM_GESPRO() = default;

bool TFM_GESPRO::formShow()
{
    // Names, types, widths and decimals are matched by position: QTA is N 13.3, PREZZO N 15.4 and
    // the discounts N 5.2. A new column needs an entry in all four lists. DESC and PUNTA serve the
    // grid and the write-back and are not saved to the line tables. The first step that fails
    // stops the chain.
    const bool ok =
        Crea_tabella_lavoro(*m_acc,
                            {.cartella = Sessione_corrente().Area_comune_2,
                             .file = QStringLiteral("_PROART.DBF"),
                             .nomi = {QStringLiteral("CODART"), QStringLiteral("DESC"), QStringLiteral("UM"),
                                      QStringLiteral("QTA"), QStringLiteral("ALIQUOTA"), QStringLiteral("PREZZO"),
                                      QStringLiteral("SCONTO1"), QStringLiteral("SCONTO2"), QStringLiteral("COLORE"),
                                      QStringLiteral("TAGLIA"), QStringLiteral("PUNTA")},
                             .tipi = {'C', 'C', 'C', 'N', 'C', 'N', 'N', 'N', 'N', 'N', 'N'},
                             .larghezze = {20, 90, 2, 13, 4, 15, 5, 5, 2, 2, 6},
                             .decimali = {0, 0, 0, 3, 0, 4, 2, 2, 0, 0, 0}}) &&
        Crea_tabella_lavoro(*m_mez,
                            {.cartella = Sessione_corrente().Area_comune_2,
                             .file = QStringLiteral("_PROMEZ.DBF"),
                             .nomi = {QStringLiteral("CODMEZ"), QStringLiteral("DESC"), QStringLiteral("PUNTA")},
                             .tipi = {'C', 'C', 'N'},
                             .larghezze = {20, 90, 6},
                             .decimali = {0, 0, 0}}) &&
        Apri_tabella(*m_acc, true, QStringLiteral("_PROART")) && Apri_tabella(*m_mez, true, QStringLiteral("_PROMEZ"));
    // The base form is shown only once both work tables are open, and the grids are attached after
    // it has succeeded.
    if (!ok || !TFM_ANAGRAFICA::formShow())
        return false;
    DBG_ACC->attachTable(m_acc.get());
    DBG_MEZ->attachTable(m_mez.get());
    Azzera_variabili();
    return true;
}

// --- reset and load ----------------------------------------------------------

void TFM_GESPRO::Colonne_colore_taglia()
{
    // Both flags start as false, so an empty or unreadable TAB_MAG leaves the colour and size
    // columns hidden. The method runs at each reset, which is when a changed setting reaches the
    // grid.
    bool colori = false, taglie = false;
    QStringList nomi_colori, nomi_taglie;
    Tabella *mag = Tabella_laterale(QStringLiteral("TAB_MAG"));
    Tabella *dep = Tabella_laterale(QStringLiteral("TAB_DEP"));
    try {
        mag->Refresh();
        // TAB_MAG is read as a settings table: its first record is the one that counts.
        mag->GoTop();
        if (!mag->Eof()) {
            colori = mag->GetTrimString("COLORI").toUpper() == u"S";
            taglie = mag->GetTrimString("TAGLIE").toUpper() == u"S";
        }
        // Items "n name" for n = 0 to 32; number 0 has no name of its own.
        if (colori)
            nomi_colori = Voci_colori_taglie(*dep, "DESCOL");
        if (taglie)
            nomi_taglie = Voci_colori_taglie(*dep, "DESTAG");
    } catch (const TableError &e) {
        Errore_tabella(*mag, e);
    }
    ui::GridColumn codice = Colonna("DBG_ACC", "CODART", "Codice", 150, 'C');
    codice.upperCase = true;
    ui::GridColumn desc = Colonna("DBG_ACC", "DESC", "Descrizione", 250, 'C');
    desc.readOnly = true;
    ui::GridColumn um = Colonna("DBG_ACC", "UM", "Um", 40, 'C');
    ui::GridColumn iva = Colonna("DBG_ACC", "ALIQUOTA", "Iva", 50, 'C');
    iva.upperCase = true;
    ui::GridColumn colore = Colonna("DBG_ACC", "COLORE", "Colore", 60, 'N', "@ZE 99");
    colore.visible = colori;
    colore.pickItems = nomi_colori;
    ui::GridColumn taglia = Colonna("DBG_ACC", "TAGLIA", "Taglia", 60, 'N', "@ZE 99");
    taglia.visible = taglie;
    taglia.pickItems = nomi_taglie;
    // Hidden columns stay in the set, at the end, so the positions of the others do not depend on
    // the settings. The pick lists hold "number name" texts, which the grid's validate function
    // reduces to the number.
    DBG_ACC->setColumns({codice, desc, um, iva, Colonna("DBG_ACC", "QTA", "Qtà", 90, 'N', "@ZE 999.999.999.999,999"),
                         Colonna("DBG_ACC", "PREZZO", "Prezzo", 110, 'N', "@ZE 999.999.999.999,9999"),
                         Colonna("DBG_ACC", "SCONTO1", "% Sconto 1", 70, 'N', "@ZE 99,99"),
                         Colonna("DBG_ACC", "SCONTO2", "% Sconto 2", 70, 'N', "@ZE 99,99"), colore, taglia});
}

// Returns the card to a state with no lines: work tables emptied, owners forgotten, locks
// released, columns rebuilt and the first page in front. A work table that is not open is passed
// over, since Zap needs an open one.
void TFM_GESPRO::Dopo_azzeramento()
{
    try {
        for (Tabella *b : {m_acc.get(), m_mez.get()})
            if (b->IsOpen())
                b->Zap();
    } catch (const TableError &e) {
        Errore_tabella(*m_acc, e);
    }
    // Without this, reopening the same promotion would find its code still recorded as owner, and
    // Carica_righe would show the emptied work table instead of reading the lines again.
    m_proprietario_acc.clear();
    m_proprietario_mez.clear();
    Sblocca_righe();
    Colonne_colore_taglia();
    DBG_ACC->reload();
    DBG_MEZ->reload();
    Pagine_widget()->setCurrentIndex(0);
}

// Missing or closed tables are skipped, so this can be called from resets and failed saves without
// knowing whether a lock was taken.
void TFM_GESPRO::Sblocca_righe()
{
    for (const char *n : {"PROMOACC", "PROMOMEZ"})
        if (Tabella *t = Tabella_laterale(QString::fromLatin1(n)); t && t->IsOpen())
            t->Unlock(0);
}

// A code is valid when it exists, its STATUS is not "BL" and ATTIVO is not 1; despite the name, 1
// marks a deactivated code. The description is filled in for any code that exists, even if the
// result is false, so callers should use it only on true. Table errors are left to the caller.
bool TFM_GESPRO::Codice_vario_valido(const QString &codice, QString &descrizione) const
{
    Tabella *v = Tabella_laterale(QStringLiteral("ARTVAR"));
    v->Refresh();
    v->SetOrder(1);
    if (!v->Seek(Chiave(codice, 20)) || !Stesso_codice(*v, "CODICE", codice))
        return false;
    descrizione = v->GetTrimString("DESC");
    return v->GetTrimString("STATUS").toUpper() != u"BL" && v->GetInteger("ATTIVO") != 1;
}

// Refreshes the descriptions beside the codes of a loaded promotion. It is more lenient than
// Uscita_campo: a blocked or deactivated code still shows its description, and a missing one
// brings a message but stays in its field, so that loading changes no data.
void TFM_GESPRO::Dopo_caricamento()
{
    Tabella *v = Tabella_laterale(QStringLiteral("ARTVAR"));
    for (const Codice_vario &c : m_codici) {
        c.etichetta->clear();
        const QString codice = c.codice->text().trimmed().toUpper();
        if (codice.isEmpty())
            continue;
        // The try is inside the loop, so an error on one code does not keep the others from
        // getting their description.
        try {
            v->Refresh();
            v->SetOrder(1);
            if (v->Seek(Chiave(codice, 20)) && Stesso_codice(*v, "CODICE", codice))
                c.etichetta->setText(v->GetTrimString("DESC"));
            else
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice \"") + codice + QStringLiteral("\" inesistente"));
        } catch (const TableError &e) {
            Errore_tabella(*v, e);
        }
    }
    // With a line page already in front no page change follows the load, so its lines are read
    // from here.
    QWidget *pagina = Pagine_widget()->currentWidget();
    if (pagina == Pagina_accessori)
        LMDSP_ACCEnter();
    else if (pagina == Pagina_mezzi)
        LMDSP_MEZEnter();
}

// A promotion loaded while a line page is in front keeps its grid.
QWidget *TFM_GESPRO::Fuoco_caricamento() const
{
    QWidget *pagina = Pagine_widget()->currentWidget();
    if (pagina == Pagina_accessori)
        return DBG_ACC;
    if (pagina == Pagina_mezzi)
        return DBG_MEZ;
    return Codice();
}

void TFM_GESPRO::Uscita_campo(QWidget *w)
{
    for (const Codice_vario &c : m_codici) {
        if (w != c.codice)
            continue;
        QString descrizione;
        // An empty code is allowed; only the old description has to go.
        if (c.codice->text().trimmed().isEmpty()) {
            c.etichetta->clear();
            return;
        }
        try {
            if (Codice_vario_valido(c.codice->text(), descrizione)) {
                c.codice->setText(c.codice->text().trimmed().toUpper());
                c.etichetta->setText(descrizione);
                return;
            }
        } catch (const TableError &e) {
            Errore_tabella(Archivio(), e);
            return;
        }
        // Reached when the code is missing, blocked or deactivated: the user picks another from
        // the list. After a table error the method has already returned and no list opens.
        BTR_ARTVARClick(c.codice);
        return;
    }
}

// Serves both the search button and a failed check on leaving the field. The argument must be one
// of the fields in m_codici, because the label to fill is found through it.
void TFM_GESPRO::BTR_ARTVARClick(QLineEdit *codice)
{
    ui::DescLabel *etichetta = nullptr;
    for (const Codice_vario &c : m_codici)
        if (c.codice == codice)
            etichetta = c.etichetta;
    Tabella *v = Tabella_laterale(QStringLiteral("ARTVAR"));
    bool scelto = false;
    try {
        scelto = Lista_codici(*v, QStringLiteral("Codici Vari"), codice->text(), 400);
        // The list also offers blocked and deactivated codes, so the choice is tested afterwards
        // and refused with a message.
        if (scelto && v->GetTrimString("STATUS").toUpper() == u"BL") {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Vari non selezionabile"));
            scelto = false;
        } else if (scelto && v->GetInteger("ATTIVO") == 1) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Vari disattivato"));
            scelto = false;
        }
        if (scelto && !v->GetTrimString("CODICE").trimmed().isEmpty()) {
            codice->setText(v->GetTrimString("CODICE").trimmed().toUpper());
            etichetta->setText(v->GetTrimString("DESC"));
        } else {
            // A cancelled or refused choice empties code and description together, so that a
            // rejected code does not remain on the card.
            codice->clear();
            etichetta->clear();
        }
    } catch (const TableError &e) {
        Errore_tabella(*v, e);
    }
    codice->setFocus(Qt::OtherFocusReason);
}

// --- line grids --------------------------------------------------------------

void TFM_GESPRO::LMDSP_ACCEnter()
{
    Carica_righe(true);
}

void TFM_GESPRO::LMDSP_MEZEnter()
{
    Carica_righe(false);
}

// Fills a work table with the lines of the promotion on the card and shows it in its grid. The
// same steps serve both pages; accessori selects work table, owner, grid, line table and master
// table.
void TFM_GESPRO::Carica_righe(bool accessori)
{
    Tabella &buf = accessori ? *m_acc : *m_mez;
    QString &proprietario = accessori ? m_proprietario_acc : m_proprietario_mez;
    ui::WorkGrid *griglia = accessori ? DBG_ACC : DBG_MEZ;
    const QString codice = Codice()->text().trimmed().toUpper();
    // Lines are read once per promotion: on returning to the page the owner equals the code and
    // unsaved edits are kept. For a new promotion nothing is read, so rows already typed stay.
    if (Record_caricato && !codice.isEmpty() && codice != proprietario) {
        Tabella &righe = *Tabella_laterale(accessori ? QStringLiteral("PROMOACC") : QStringLiteral("PROMOMEZ"));
        Tabella &anagrafica = *Tabella_laterale(accessori ? QStringLiteral("ARTICOLI") : QStringLiteral("MEZZI"));
        const char *chiave = accessori ? "CODART" : "CODMEZ";
        // The grid is detached while its table is emptied and refilled, so it does not show or
        // follow half-built rows. It is attached again after the catch, so also when reading
        // fails.
        griglia->attachTable(nullptr);
        try {
            buf.Zap();
            righe.Refresh();
            righe.SetOrder(1);
            anagrafica.SetOrder(1);
            if (righe.Seek(Chiave(codice, 10)))
                for (; Stesso_codice(righe, "CODICE", codice); righe.Skip(1)) {
                    const QString articolo = righe.GetTrimString(chiave).trimmed();
                    QString descrizione;
                    // A line whose article or model no longer exists is kept, with an empty
                    // description.
                    if (!articolo.isEmpty() && anagrafica.Seek(Chiave(articolo, 20)) &&
                        Stesso_codice(anagrafica, "CODICE", articolo))
                        descrizione = anagrafica.GetTrimString("DESC");
                    buf.AppendBlank();
                    Copia_record(buf, righe);
                    // DESC and PUNTA are set after the copy, so that the copy cannot overwrite
                    // them.
                    buf.ReplaceString("DESC", descrizione);
                    // The link for saving: a line read from record 57 carries PUNTA 57, and
                    // Scrivi_righe updates that record instead of appending a new one.
                    buf.Replace("PUNTA", R_LONG, double(righe.RecNo()));
                    buf.Commit();
                }
        } catch (const TableError &e) {
            Errore_tabella(righe, e);
        }
        griglia->attachTable(&buf);
    }
    // Also set when nothing was read, so the code of a new promotion becomes the owner of the rows
    // typed under it.
    proprietario = codice;
    griglia->reload();
    griglia->goToRow(0, 0);
    griglia->setFocus(Qt::OtherFocusReason);
}

// Accepts an article typed or chosen in the list and fills in the rest of the row. Entering an
// article again overwrites description, unit, VAT code and price, but leaves quantity, discounts,
// colour and size alone.
bool TFM_GESPRO::Controllo_articolo(uint32_t recno, QString &testo)
{
    Tabella *art = Tabella_laterale(QStringLiteral("ARTICOLI"));
    try {
        if (!Trova_codice(*art, testo))
            return false;
        const QString aliquota = art->GetTrimString("ALIQUOTA").trimmed().toUpper();
        double prezzo = art->GetDouble("PREZZO_1");
        Tabella *mag = Tabella_laterale(QStringLiteral("TAB_MAG"));
        mag->Refresh();
        mag->GoTop();
        // The price passes through Scorporo_iva when SCORPORO is "S" and the article's VAT code is
        // found with a rate above zero. In the other cases PREZZO_1 is used as it stands.
        if (!mag->Eof() && mag->GetTrimString("SCORPORO").toUpper() == u"S" && !aliquota.isEmpty()) {
            Tabella *iva = Tabella_laterale(QStringLiteral("TAB_IVA"));
            iva->Refresh();
            if (iva->Locate("CODICE", Chiave(aliquota, 4)) && iva->GetDouble("ALIQUOTA") > 0)
                prezzo = Scorporo_iva(2, prezzo, iva->GetDouble("ALIQUOTA"), 0);
        }
        // The cell takes the code of the record found, which may differ from the typed one after a
        // choice in the list.
        testo = art->GetTrimString("CODICE").trimmed().toUpper();
        // The other columns are written straight into the row; the article code goes back through
        // testo. Moving to recno first matters because the work table may stand on a different
        // row.
        m_acc->Go(recno);
        m_acc->ReplaceString("DESC", art->GetTrimString("DESC"));
        m_acc->ReplaceString("UM", art->GetTrimString("UNITA_MISU"));
        m_acc->ReplaceString("ALIQUOTA", aliquota);
        m_acc->ReplaceDouble("PREZZO", prezzo);
        m_acc->Commit();
    } catch (const TableError &e) {
        Errore_tabella(*art, e);
        return false;
    }
    return true;
}

// The counterpart of Controllo_articolo for models: the description is the one column filled in
// besides the code.
bool TFM_GESPRO::Controllo_mezzo(uint32_t recno, QString &testo)
{
    Tabella *mezzi = Tabella_laterale(QStringLiteral("MEZZI"));
    try {
        if (!Trova_codice(*mezzi, testo))
            return false;
        testo = mezzi->GetTrimString("CODICE").trimmed().toUpper();
        m_mez->Go(recno);
        m_mez->ReplaceString("DESC", mezzi->GetTrimString("DESC"));
        m_mez->Commit();
    } catch (const TableError &e) {
        Errore_tabella(*mezzi, e);
        return false;
    }
    return true;
}

bool TFM_GESPRO::Controllo_um(uint32_t recno, QString &testo)
{
    const QString um = testo.trimmed().toUpper();
    if (um.isEmpty()) {
        testo.clear();
        return true;
    }
    if (QStringLiteral("|IM").contains(um)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Unità di misura non selezionabile"));
        return false;
    }
    // These units are stored in capitals, "sm" as "SM"; a unit such as "pz" stays as typed.
    if (QStringLiteral("SM|OM|").contains(um))
        testo = um;
    if (um != QLatin1String("SM"))
        return true;
    // Discount in goods: the row takes the VAT code set for it.
    try {
        Tabella *mag = Tabella_laterale(QStringLiteral("TAB_MAG"));
        mag->Refresh();
        mag->GoTop();
        // An empty TAB_MAG counts as no code set. The unit is then refused, as it is when the code
        // is not in TAB_IVA.
        const QString codice = mag->Eof() ? QString() : mag->GetTrimString("SCO_MERCE").trimmed().toUpper();
        Tabella *iva = Tabella_laterale(QStringLiteral("TAB_IVA"));
        iva->Refresh();
        if (codice.isEmpty() || !iva->Locate("CODICE", Chiave(codice, 4))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Iva per lo Sconto Merce inesistente"));
            return false;
        }
        // The row is written only after the code has been found, so a refusal leaves its VAT code
        // unchanged.
        m_acc->Go(recno);
        m_acc->ReplaceString("ALIQUOTA", codice);
        m_acc->Commit();
    } catch (const TableError &e) {
        Errore_tabella(*m_acc, e);
        return false;
    }
    return true;
}

bool TFM_GESPRO::Controllo_iva(uint32_t, QString &testo)
{
    // The sales codes' own list: code and description only.
    static const std::vector<Colonna_lista_generica> colonne = {
        {.campo = QStringLiteral("CODICE"), .didascalia = QStringLiteral("Codice"), .larghezza = 50},
        {.campo = QStringLiteral("DESCRIZION"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 200}};
    Codice_cercato cercato{.codice = testo,
                           .tabella = Tabella_laterale(QStringLiteral("TAB_IVA")),
                           .filtro_xbase = kFiltro_iva,
                           .filtro_sql = kFiltro_iva_sql,
                           .titolo = QStringLiteral("Codice Iva"),
                           .colonne = &colonne};
    // An empty cell skips the direct search and goes to the list below, as does a code that is not
    // found. If the list gives no result either, the entry is refused.
    int r = testo.trimmed().isEmpty() ? 0 : Cerca_codice_iva(cercato);
    if (r <= 0) {
        cercato.lista = true;
        r = Cerca_codice_iva(cercato);
    }
    if (r <= 0)
        return false;
    testo = cercato.codice_trovato;
    return true;
}

// --- keys ----------------------------------------------------------------------

bool TFM_GESPRO::Tasto(QWidget *w, QKeyEvent *e)
{
    // The end date is the last field of the first page, so Enter there returns to the code and
    // closes the round of the header fields.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier) &&
        w->objectName() == QLatin1String("ME_DATAFIN")) {
        Codice()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// --- save and delete -------------------------------------------------------------

bool TFM_GESPRO::Prima_della_scrittura(bool)
{
    // The line tables are held whole while a save writes them; given up:
    // nothing is written, without a message.
    if (Blocca_tabella(*Tabella_laterale(QStringLiteral("PROMOACC"))) &&
        Blocca_tabella(*Tabella_laterale(QStringLiteral("PROMOMEZ"))))
        return true;
    // The first table may be locked although the second is not, so both are released.
    Sblocca_righe();
    Codice()->setFocus(Qt::OtherFocusReason);
    return false;
}

// Writes one work table back to its line table, row by row: deleted rows delete their source
// record, rows with a living source update it, and the rest are appended. It runs under the locks
// taken in Prima_della_scrittura.
bool TFM_GESPRO::Scrivi_righe(bool accessori)
{
    Tabella &buf = accessori ? *m_acc : *m_mez;
    const QString &proprietario = accessori ? m_proprietario_acc : m_proprietario_mez;
    // The owner is compared only for a loaded promotion. If rows were entered under a new code "A"
    // that is then changed to "B", they are saved under "B", because a new promotion has no stored
    // lines to confuse them with.
    const QString codice = Codice()->text().trimmed().toUpper();
    // Lines never read for this promotion stay as they are.
    if (buf.RecCount() == 0 || (proprietario != codice && Record_caricato))
        return true;
    Tabella &righe = *Tabella_laterale(accessori ? QStringLiteral("PROMOACC") : QStringLiteral("PROMOMEZ"));
    const char *chiave = accessori ? "CODART" : "CODMEZ";
    // These arrays name the fields that are written back. DESC is left out because Carica_righe
    // looks it up again in the master table.
    static const char *const testi_acc[] = {"CODART", "ALIQUOTA", "UM"};
    static const char *const numeri_acc[] = {"QTA", "PREZZO", "SCONTO1", "SCONTO2", "COLORE", "TAGLIA"};
    static const char *const testi_mez[] = {"CODMEZ"};
    const bool nascosti = buf.DeletedHidden();
    try {
        buf.Commit();
        // Deleted rows must be visible during the scan, otherwise their deletion would not reach
        // the line table. The previous setting is restored on both the normal and the error path.
        buf.SetDeleted(false);
        righe.Refresh();
        for (uint32_t n = 1; n <= buf.RecCount(); ++n) {
            buf.Go(n);
            // Zero marks a row added in the grid; a negative value is treated as zero.
            const uint32_t punta = uint32_t(std::max(0, buf.GetInteger("PUNTA")));
            bool esiste = false;
            // A source record beyond the end of the table or already deleted counts as missing,
            // and the row is appended as a new line.
            if (punta > 0 && punta <= righe.RecCount()) {
                righe.Go(punta);
                esiste = !righe.IsDeleted();
            }
            Registrazione *reg = Registrazione_scheda();
            // A row both added and deleted before the save has no source record, so nothing is
            // written for it.
            if (buf.IsDeleted()) {
                if (esiste) {
                    // reg may be null, and changes are then made directly. When present it has to
                    // be told before the record is touched, here and ahead of the field updates
                    // below.
                    if (reg)
                        reg->Prima_di_modificare(righe);
                    righe.Delete();
                    righe.Commit();
                }
                continue;
            }
            // Rows without an article or model code are not written.
            if (buf.GetTrimString(chiave).trimmed().isEmpty())
                continue;
            if (!esiste) {
                if (reg)
                    reg->Accoda(righe);
                else
                    righe.AppendBlank();
                // Only a new line needs the promotion's code; an existing one was found through
                // it.
                righe.ReplaceString("CODICE", codice);
            } else if (reg) {
                reg->Prima_di_modificare(righe);
            }
            // Only the fields that changed are rewritten.
            for (const char *f : accessori ? std::vector<const char *>(std::begin(testi_acc), std::end(testi_acc))
                                           : std::vector<const char *>(std::begin(testi_mez), std::end(testi_mez)))
                if (righe.GetTrimString(f) != buf.GetTrimString(f))
                    righe.ReplaceString(f, buf.GetTrimString(f));
            if (accessori)
                for (const char *f : numeri_acc)
                    if (righe.GetDouble(f) != buf.GetDouble(f))
                        righe.ReplaceDouble(f, buf.GetDouble(f));
            righe.Commit();
            // The new record's number goes back into the work row. Without it a second save with
            // the rows still on screen would append the same line again.
            if (!esiste) {
                buf.Replace("PUNTA", R_LONG, double(righe.RecNo()));
                buf.Commit();
            }
        }
        buf.SetDeleted(nascosti);
    } catch (const TableError &e) {
        buf.SetDeleted(nascosti);
        Errore_tabella(righe, e);
        return false;
    }
    return true;
}

// Accessories go first; if they fail, the models are not attempted and the failure is returned.
bool TFM_GESPRO::Dopo_la_scrittura(bool)
{
    return Scrivi_righe(true) && Scrivi_righe(false);
}

void TFM_GESPRO::Fine_scrittura()
{
    Sblocca_righe();
}

// No use of the promotion is checked here: the condition is that both line tables can be locked.
// On success the locks stay in place for Dopo_eliminazione.
bool TFM_GESPRO::Eliminazione_ammessa()
{
    if (Blocca_tabella(*Tabella_laterale(QStringLiteral("PROMOACC"))) &&
        Blocca_tabella(*Tabella_laterale(QStringLiteral("PROMOMEZ"))))
        return true;
    Sblocca_righe();
    return false;
}

// The lines go in the bracket of the promotion's own deletion: the
// promotion and its lines are deleted together or not at all.
bool TFM_GESPRO::Dopo_eliminazione()
{
    const QString codice = Codice()->text().trimmed().toUpper();
    // An error in one table does not stop the attempt on the other, but the result is false for
    // the whole.
    bool ok = true;
    for (const char *n : {"PROMOACC", "PROMOMEZ"}) {
        Tabella &t = *Tabella_laterale(QString::fromLatin1(n));
        try {
            t.Refresh();
            t.SetOrder(1);
            // The record numbers are collected before anything is deleted, because deleting during
            // the scan could disturb the step to the next line.
            std::vector<uint32_t> righe;
            if (t.Seek(Chiave(codice, 10)))
                for (; Stesso_codice(t, "CODICE", codice); t.Skip(1))
                    righe.push_back(t.RecNo());
            for (uint32_t r : righe) {
                t.Go(r);
                if (Registrazione *reg = Registrazione_scheda())
                    reg->Prima_di_modificare(t);
                t.Delete();
                t.Commit();
            }
        } catch (const TableError &e) {
            Errore_tabella(t, e);
            ok = false;
        }
    }
    return ok;
}

} // namespace vorn

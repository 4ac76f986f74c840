/*
 * Drives the line-grid half of a document form: saving, loading, deleting and importing rows, all
 * working on the buffer returned by Documento_righe(). Lengthy operations take the grid off that
 * buffer, disable buttons and write to the status bar; the failure paths here attach the grid
 * again and put Testo_documento back, while after a success that is left to the caller. Crea_righe
 * must run before anything else that touches DBG_ORD or the total labels, and Collega_righe then
 * hooks the grid's callbacks to the running totals. Derived forms supply the document, its totals
 * and the commands through virtual methods.
 */
#include "documents/comune/documento_righe_form.h"

#include "documents/comune/griglia_righe.h"
#include "documents/comune/tasti_righe.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <tuple>

namespace vorn {

namespace {

QString importoRigheForm(double v)
{
    return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2});
}

} // namespace

LineDocumentForm::LineDocumentForm(QWidget *owner, const QString &nome, const QString &titolo)
    : DocumentForm(owner, nome, titolo)
{
}

LineDocumentForm::~LineDocumentForm() = default;

bool LineDocumentForm::Avvia_verifica(bool email, const QString &verifica, bool &invia, bool &invia_pec,
                                      const std::function<bool()> &testata)
{
    // Cleared first, so that a refusal by the header checks, or a save without mail, leaves both
    // flags false for the caller.
    invia = invia_pec = false;
    const bool area_pdf = Area_pdf_pronta();
    // The header's own checks come before the e-mail's.
    if (testata && !testata()) {
        Salvataggio_fallito();
        return false;
    }
    // When the PDF area is not ready the address check is skipped and the save still goes on, with
    // both mail flags false. A refusal here only needs the buttons back, because the grid is still
    // attached at this point.
    if (email && area_pdf && !Email.Controlla(PC_DOCUMENTO, invia, invia_pec)) {
        Abilita_pulsanti(true);
        return false;
    }
    // Detached only once every check has passed. From here on a save that fails has to go through
    // Salvataggio_fallito to get the lines back on screen.
    DBG_ORD->attachTable(nullptr);
    SB_INFO->setPanelText(0, verifica);
    return true;
}

void LineDocumentForm::Avvia_caricamento()
{
    Azzera_variabili(true);
    TB_TASTI->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento documento in corso ..."));
    SB_INFO->setPanelText(1, QString());
    DBG_ORD->attachTable(nullptr);
}

bool LineDocumentForm::Righe_presenti()
{
    // The open test comes first, so the buffer is not asked for its count while the document is
    // closed.
    return Documento_righe().Aperto() && Documento_righe().Buffer().RecCount() > 0;
}

QString LineDocumentForm::Testo_uscita() const
{
    return QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?");
}

QString LineDocumentForm::Titolo_uscita() const
{
    return QStringLiteral(" Uscita ");
}

ui::WorkGrid *LineDocumentForm::Griglia() const
{
    return DBG_ORD;
}

bool LineDocumentForm::Griglia_non_in_modifica() const
{
    return !DBG_ORD->editorOpen();
}

bool LineDocumentForm::Nuova_riga_in_fondo()
{
    const int riga = DBG_ORD->currentIndex().row();
    // A negative row means that no cell is current, and it counts as being at the bottom. With 5
    // rows, only row index 4 appends; index 2 returns false and the key is left to the grid.
    if (DBG_ORD->rowCount() == 0 || riga < 0 || riga == DBG_ORD->rowCount() - 1) {
        DBG_ORD->appendRow();
        return true;
    }
    return false;
}

bool LineDocumentForm::Pulizia_dalle_righe(QWidget *w, QKeyEvent *e)
{
    // The ancestor test accepts the grid itself and any widget inside it, which is how a key typed
    // in an open cell editor is recognised.
    if (e->key() != Qt::Key_F4 || e->modifiers() != Qt::NoModifier || !DBG_ORD->isAncestorOf(w))
        return false;
    // Focus goes to the grid before the clearing, so it does not stay in a cell editor while the
    // values under it are reset.
    DBG_ORD->setFocus();
    Azzera_variabili(true);
    return true;
}

void LineDocumentForm::Crea_righe(const std::function<void()> &prima, const QString &nome)
{
    DBG_ORD = new DocumentLineGrid(TS_CORPO, nome);
    Pagina_corpo()->addWidget(DBG_ORD, 1);
    // Runs when DBG_ORD already exists and is in the layout, so the callback may use it, but the
    // total labels are still null.
    if (prima)
        prima();
    // The running totals, each beside its caption.
    auto *totali = new QHBoxLayout;
    // Each tuple carries the address of a label member, so the loop fills the members themselves.
    // The captions go through fromUtf8 because "qtà" is not plain ASCII.
    for (auto [l, nome, didascalia] : {std::tuple{&LB_D_VTOTALE, "LB_D_VTOTALE", "Totale merce"},
                                       std::tuple{&LB_D_VSPESE, "LB_D_VSPESE", "Totale spese"},
                                       std::tuple{&LB_D_VTOTQTA, "LB_D_VTOTQTA", "Totale qtà"}}) {
        totali->addWidget(new QLabel(QString::fromUtf8(didascalia), TS_CORPO));
        *l = new QLabel(TS_CORPO);
        (*l)->setObjectName(QString::fromLatin1(nome));
        totali->addWidget(*l);
    }
    Pagina_corpo()->addLayout(totali);
}

void LineDocumentForm::Collega_righe()
{
    // Importo_riga works on the buffer's current line, so both callbacks must move to record r
    // before calling it. Taking a line out and putting it back apply the same amount with opposite
    // signs, so the line must not change in between or the totals drift.
    DBG_ORD->Togli = [this](uint32_t r) {
        Documento_righe().Buffer().Go(r);
        Importo_riga('-');
    };
    DBG_ORD->Rimetti = [this](uint32_t r) {
        Documento_righe().Buffer().Go(r);
        Importo_riga('+');
        Aggiorna_totali();
        Riga_rimessa();
    };
    DBG_ORD->Controlla = [this](uint32_t r, const QString &campo, QString &valore) {
        return Controlla_cella(r, campo, valore);
    };
}

void LineDocumentForm::Aggiorna_totali()
{
    const Totali_correnti &t = Totali_righe();
    LB_D_VTOTALE->setText(importoRigheForm(t.merce));
    LB_D_VSPESE->setText(importoRigheForm(t.spese));
    LB_D_VTOTQTA->setText(Formatta_picture(
        t.quantita, {.picture = QStringLiteral("@ZE 999.999.999.999,999"), .decimali = 3, .strip = true}));
}

void LineDocumentForm::Leggi_file_opzioni(char16_t lettera, const char *file, const char *vecchio, IniFile &ini,
                                          const QString &ripiego)
{
    Tabella &mag = Documento_righe().Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // Only the first record of TAB_MAG is consulted; with an empty table the question flag becomes
    // false.
    Domanda_sempre = !mag.Eof() && Domanda_uscita(mag, lettera);
    QString nome = File_opzioni(file, vecchio, true);
    if (nome.isEmpty() && !ripiego.isEmpty() && QFileInfo::exists(ripiego))
        nome = ripiego;
    // A missing or unreadable file replaces ini with an empty one, so settings the caller's object
    // held before do not survive.
    if (nome.isEmpty() || !ini.load(nome.toStdString()))
        ini = IniFile();
}

void LineDocumentForm::Abilita_pulsanti(bool abilita)
{
    TB_TASTI->setEnabled(abilita);
    TB_CONF->setEnabled(abilita);
    if (TB_EMAIL) // not every form saves and sends
        TB_EMAIL->setEnabled(abilita);
}

void LineDocumentForm::Salvataggio_fallito()
{
    // Also correct when the grid was never detached, as when the header checks refuse the save
    // before anything has started.
    DBG_ORD->attachTable(&Documento_righe().Buffer());
    SB_INFO->setPanelText(0, Testo_documento);
    Abilita_pulsanti(true);
    const QString campo = Campo_errore();
    if (!campo.isEmpty())
        Focus(campo);
}

bool LineDocumentForm::Riapri_archivi()
{
    if (Riapri_documento())
        return true;
    // Must be cleared before close(), otherwise the exit question could hold open a form whose
    // tables are no longer available.
    Domanda_uscita_attiva = false;
    close();
    return false;
}

bool LineDocumentForm::Conferma_eliminazione(const QString &documento, const QString &campo_sigla,
                                             const std::function<bool()> &elimina, const QString &domanda)
{
    const QString testo =
        domanda.isEmpty() ? QStringLiteral("ATTENZIONE ! Eliminazione ") + documento + QStringLiteral(". Confermi ?")
                          : domanda;
    if (Chiedi_conferma(testo, QStringLiteral(" Elimina "), 292) != Si)
        return false;
    // Nothing is touched until the question has been answered with yes. On success the method
    // returns with the toolbar disabled and the grid detached, so the caller has to reset the
    // form; only a failed elimina is undone here.
    TB_TASTI->setEnabled(false);
    DBG_ORD->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Eliminazione ") + documento + QStringLiteral(" in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
    if (!elimina()) {
        DBG_ORD->attachTable(&Documento_righe().Buffer());
        TB_TASTI->setEnabled(true);
        SB_INFO->setPanelText(0, Testo_documento);
        Focus(campo_sigla);
        return false;
    }
    return true;
}

Riepilogo_totali LineDocumentForm::Righe_totali(const Totali_ordine &t, const QString &sconti)
{
    // With sconti "5+2" the caption reads "Totale Sconto (% 5+2)"; without discounts the brackets
    // are dropped.
    const QString etichetta = sconti.isEmpty() ? QStringLiteral("Totale Sconto")
                                               : QStringLiteral("Totale Sconto (% ") + sconti + QStringLiteral(")");
    // The amounts come ready from t and the signs are only shown beside them. The net to pay is
    // the one figure worked out here: a total of 122.00 with 22.00 of non-deductible VAT gives
    // 100.00. The last two rows carry no sign because they are information outside the sum.
    Riepilogo_totali r;
    r.riga(QStringLiteral("Totale Merce"), t.tmer, QStringLiteral("+"))
        .riga(etichetta, t.tsco, QStringLiteral("-"))
        .riga(QStringLiteral("TOTALE NETTO"), t.tnet, QStringLiteral("="))
        .vuota()
        .riga(QStringLiteral("Totale Spese"), t.tspe, QStringLiteral("+"))
        .riga(QStringLiteral("Totale Imponibile"), t.timp, QStringLiteral("="))
        .vuota()
        .riga(QStringLiteral("Totale IVA"), t.tiva, QStringLiteral("+"))
        .riga(QStringLiteral("TOTALE DOCUMENTO"), t.tgen, QStringLiteral("="))
        .vuota()
        .riga(QStringLiteral("Iva non Detraibile"), t.iva_non_detraibile, QStringLiteral("-"))
        .riga(QStringLiteral("NETTO A PAGARE"), Arrotonda(2, t.tgen - t.iva_non_detraibile), QStringLiteral("="))
        .vuota()
        .riga(QStringLiteral("Sconto incondizionato merce"), t.sconto_merce, QString())
        .riga(QStringLiteral("Totale omaggi"), t.omaggi, QString());
    return r;
}

bool LineDocumentForm::Colore_taglia_riga(const QString &campo, QString &valore)
{
    // Two characters are enough for the range 0 to 32. "12 Rosso" gives 12, and "7 Blu" gives "7
    // ", which the second trim reduces to 7.
    const int n = Stringa_in_intero(valore.trimmed().left(2).trimmed());
    if (n < 0 || n > 32) {
        Mostra_messaggio(campo == u"COLORE" ? QStringLiteral("ATTENZIONE ! Codice Colore disponibile da Zero a 32")
                                            : QStringLiteral("ATTENZIONE ! Codici Taglia disponibile da Zero a 32"));
        return false;
    }
    // Rewritten as a bare number, so "07" and a picked list item are stored in the same form as a
    // typed 7. On refusal valore stays as it was.
    valore = QString::number(n);
    return true;
}

void LineDocumentForm::Importa_righe(int tasto, bool chiedi)
{
    Documento_base &o = Documento_righe();
    const int sorgente = tasto == Qt::Key_I ? 0 : tasto == Qt::Key_W ? 1 : 2;
    Avanzamento_barra avanzamento(SB_INFO);
    if (Righe_lavagna_pronte(sorgente, o.Tabella_di(QStringLiteral("ARTICOLI")),
                             &o.Tabella_di(QStringLiteral("ARTAGG")), &avanzamento, chiedi))
        ImportaLavagna();
}

bool LineDocumentForm::Tasto_ctrl_documento(QKeyEvent *e)
{
    // Shift and Alt must be up, so Ctrl+Shift+A is not taken, nor is AltGr where it arrives as
    // Ctrl+Alt. Other modifiers, such as the keypad flag, are ignored.
    const bool ctrl =
        (e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)) == Qt::ControlModifier;
    if (!ctrl || e->key() < Qt::Key_A || e->key() > Qt::Key_Z)
        return false;
    // With the document closed or a cell editor open the command is not run, yet the key still
    // counts as handled, so the caller does not pass it on.
    if (Documento_righe().Aperto() && Griglia_non_in_modifica())
        Comando_ctrl(e->key());
    return true;
}

bool LineDocumentForm::Riga_valida(bool eliminata_ammessa)
{
    Tabella &b = Documento_righe().Buffer();
    const uint32_t r = DBG_ORD->currentRecNo();
    // Record numbers start at 1 and 0 stands for none. A number past the count belongs to a row
    // not yet in the buffer: with 4 records, record 5 is refused.
    if (DBG_ORD->rowCount() == 0 || r == 0 || r > b.RecCount())
        return false;
    b.Go(r);
    // A line can be removed in two ways, by the record's deleted state or by ELIMINATO set to 1,
    // and either one excludes it. The buffer stays on the line even when the answer is false.
    return eliminata_ammessa || (!b.IsDeleted() && b.GetInteger("ELIMINATO") != 1);
}

// Ctrl+T: every eligible line takes the opposite of the first one's mark.
void LineDocumentForm::Seleziona_tutte()
{
    Seleziona_tutte_righe(Tasti_comuni());
    Mostra_riga_corrente();
}

// Ctrl+K: an article of the suppliers' catalogue, copied into the articles
// when needed, goes into the article cell as if typed.
void LineDocumentForm::Cerca_catalogo()
{
    Documento_base &o = Documento_righe();
    // The target cell is named by joining the grid's object name and the column, for example
    // DBG_ORDARTICOLO, so it follows a grid created under another name.
    Articolo_catalogo_in_riga([&o](const QString &nome) -> Tabella & { return o.Tabella_di(nome); }, DBG_ORD,
                              DBG_ORD->objectName() + QStringLiteral("ARTICOLO"));
}

} // namespace vorn

/*
 * Binds one party record, keyed by master and sub-account, to its chart row, its accounting and
 * VAT totals and a single posting bracket. A reset undoes any open bracket and refills the
 * masters; a load then locks the chart row, reads the totals and may withdraw the rights to save
 * or delete. A save runs its checks, opens the bracket, appends through it when the account is
 * new, and ends it. A deletion uses the same bracket for the chart row and the sub-tables.
 * Record_caricato separates new entry from a loaded account, and the signal handlers act only in
 * new entry.
 */
#include "masterdata/clienti_fornitori/anagrafica_conto.h"

#include "lib/anagrafiche/progressivi_anagrafica.h"
#include "lib/anagrafiche/saldi_conti.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/sottoconti.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace vorn {

namespace {

// A letter's position is the item index in the person combo: G is index 2, "Giuridica". The
// letters must keep the order of the items in Elenco_persone, and the tax checks count on the
// non-resident kinds being indexes 4 and 5.
const QString kPersone = QStringLiteral("FIGENR");

QString Importo(double v)
{
    return Formatta_picture(Arrotonda(2, v), {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2}) +
           QLatin1Char(' ');
}

// In the choices made in this file, any value other than Cliente takes the supplier branch.
bool Cliente(Parte_conto p)
{
    return p == Parte_conto::Cliente;
}

} // namespace

TFM_ANAGRAFICA_CONTO::TFM_ANAGRAFICA_CONTO(QWidget *owner, const Descrizione_scheda &d, Parte_conto parte)
    : TFM_ANAGRAFICA(owner, d), m_parte(parte), m_procfiva(std::make_shared<Tabella>(QStringLiteral("PROCFIVA"))),
      m_propre(std::make_shared<Tabella>(QStringLiteral("PROPRE")))
{
    CB_MMCC = new ui::ComboBox(this, QStringLiteral("CB_MMCC"));
    // In new entry another master has another next free sub-account, so the status text is worked
    // out again. On a loaded account the status is left alone.
    QObject::connect(CB_MMCC, &QComboBox::currentIndexChanged, this, [this] {
        if (!Record_caricato)
            Stato_inserimento();
    });
    // The lambda holds its own shared pointers, so both tables are still alive when the close
    // handler runs, whatever has become of the window's members.
    onClose([procfiva = m_procfiva, propre = m_propre] {
        procfiva->Close();
        propre->Close();
    });
}

// Defined here, not in the header, because the unique_ptr to Registrazione needs the complete type
// to destroy it and the header only declares that class.
TFM_ANAGRAFICA_CONTO::~TFM_ANAGRAFICA_CONTO() = default;

Descrizione_scheda TFM_ANAGRAFICA_CONTO::Descrizione_conto()
{
    Descrizione_scheda d;
    d.opzioni = QStringLiteral("DEKMRSU");
    d.campo_codice = QStringLiteral("SSSS");
    // Four digits, the width given to the sub-account in the index keys and the reason for the
    // 9999 limit in Testo_stato.
    d.larghezza_codice = 4;
    d.codice_numerico = true;
    d.spazi_iniziali = false;
    d.campo_descrizione = QStringLiteral("RAG_SOC");
    d.duplicato = QStringLiteral("ATTENZIONE !\n\nIl codice selezionato già esiste");
    d.senza_codice = QStringLiteral("ATTENZIONE ! Inserire il MastroConto");
    d.caricamento_pannello = QStringLiteral(" Caricamento dati in corso ...");
    d.pannello_record = false; // the name goes there once loaded
    return d;
}

// Sets m_ragione, which the header panel, the save checks and the reset use without testing it, so
// this must run first while the window is being built.
ui::AlignEdit *TFM_ANAGRAFICA_CONTO::Codice_e_ragione()
{
    auto *ssss = Intero(QStringLiteral("SSSS"), 4);
    m_ragione = Testo(QStringLiteral("RAG_SOC"), 30);
    Campo(QStringLiteral("RAG_SOC"))->taglia = true;
    Imposta_codice(ssss, m_ragione);
    return ssss;
}

QWidget *TFM_ANAGRAFICA_CONTO::Pannello_intestazione(const QString &nome)
{
    QWidget *pannello = m_ragione->parentWidget();
    pannello->setObjectName(nome);
    pannello->setAutoFillBackground(true);
    // The save button follows the name only in new entry. Typing in a loaded account's name must
    // not bring back a button that Carica_conto has hidden because of a lock.
    QObject::connect(m_ragione, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!Record_caricato)
            Salvataggio_per_nome(!t.trimmed().isEmpty());
    });
    return pannello;
}

void TFM_ANAGRAFICA_CONTO::Salvataggio_per_nome(bool ha_nome)
{
    // When the button is hidden instead of disabled, visibility alone carries the rule. It is
    // enabled first, so a button that appears with the name can also be pressed.
    if (Salva_nascosto_senza_nome) {
        TB_CONF->setEnabled(true);
        Mostra_pulsante(TB_CONF, ha_nome);
    } else {
        TB_CONF->setEnabled(ha_nome);
    }
}

QWidget *TFM_ANAGRAFICA_CONTO::Fuoco_inserimento() const
{
    return m_ragione;
}

// Control names are built from prefix, column and row suffix: row 1, column 0 gives PN_D_DAREC.
// Leggi_progressivi fills the cells by the same row and column numbers, so a change of order here
// must be made there too.
void TFM_ANAGRAFICA_CONTO::Righe_progressivi()
{
    Riga(
        QStringLiteral("Progressivi Contabili"),
        {new QLabel(QStringLiteral("dare")), new QLabel(QStringLiteral("avere")), new QLabel(QStringLiteral("saldo"))});
    const char *const righe_contabili[3] = {"", "C", "P"};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            static const char *const colonne[3] = {"DARE", "AVERE", "SALDO"};
            m_contabili[r][c] = new ui::DescLabel(this, QStringLiteral("PN_D_") + QLatin1String(colonne[c]) +
                                                            QLatin1String(righe_contabili[r]));
            m_contabili[r][c]->setMinimumWidth(110);
            m_contabili[r][c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // Row 0 has a fixed caption. Rows 1 and 2 get a label at index r - 1, whose year
        // Apri_conto writes later, once the working year is known.
        if (r == 0) {
            Riga(QStringLiteral("Totale"), {m_contabili[0][0], m_contabili[0][1], m_contabili[0][2]});
        } else {
            m_anni_contabili[r - 1] = new QLabel(this);
            m_anni_contabili[r - 1]->setObjectName(QStringLiteral("PN_DAS") + QLatin1String(r == 1 ? "COR" : "PRE"));
            Riga(QString(), {m_anni_contabili[r - 1], m_contabili[r][0], m_contabili[r][1], m_contabili[r][2]});
        }
    }
    const char *const anni_iva[3] = {"ANNOPRE", "ANNOCOR", "ANNOSUC"};
    for (int c = 0; c < 3; ++c) {
        m_anni_iva[c] = new QLabel(this);
        m_anni_iva[c]->setObjectName(QStringLiteral("PN_") + QLatin1String(anni_iva[c]));
    }
    Riga(QStringLiteral("Progressivi IVA"), {m_anni_iva[0], m_anni_iva[1], m_anni_iva[2]});
    // The first five rows must stay in the order of the valori array in Leggi_progressivi. The
    // document count comes last because it is written apart, with a picture without decimals.
    const char *const righe_iva[6][2] = {{"IMPONIBILE", "Operazioni Imponibili  "},
                                         {"NONIMPONI", "Operazioni non imponibili  "},
                                         {"IVANOESPOS", "Op. imponibili con IVA non esposta in fattura  "},
                                         {"ESENTE", "Operazioni esenti  "},
                                         {"IMPOSTA", "Imposta afferente  "},
                                         {"FATTURE", "N° Documenti  "}};
    for (int r = 0; r < 6; ++r) {
        // Columns are previous, working and next year, so the tax of the next year is
        // PN_D_IMPOSTA_S and the working year has no suffix.
        static const char *const suffissi[3] = {"_P", "", "_S"};
        for (int c = 0; c < 3; ++c) {
            m_iva[r][c] = new ui::DescLabel(this, QStringLiteral("PN_D_") + QLatin1String(righe_iva[r][0]) +
                                                      QLatin1String(suffissi[c]));
            m_iva[r][c]->setMinimumWidth(110);
            m_iva[r][c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // The captions need fromUtf8 because "N°" is not plain ASCII; the control names above are
        // ASCII and can go through QLatin1String.
        Riga(QString::fromUtf8(righe_iva[r][1]), {m_iva[r][0], m_iva[r][1], m_iva[r][2]});
    }
}

bool TFM_ANAGRAFICA_CONTO::Apri_conto()
{
    // Comes first because it sets m_senza_mastri, tested just below. A window without masters
    // could give no account its key, so nothing else is opened in that case.
    Riempi_mastri();
    if (m_senza_mastri) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDefinizione MMCC ") +
                         (Cliente(m_parte) ? QStringLiteral("Clienti") : QStringLiteral("Fornitori")) +
                         QStringLiteral(" inesistente in Tabella Automatismi"));
        return false;
    }
    // The accounting program's VAT totals, where it keeps them.
    if (const QString cartella = Cerca_cartella_file(QStringLiteral("PROCFIVA.DBF"));
        !cartella.isEmpty() && !Apri_file_tabella(*m_procfiva, false, QStringLiteral("PROCFIVA.DBF"),
                                                  QStringLiteral("PROCFIVA.NTX"), cartella, true))
        return false;
    // The previous year's progressives, only when that year's company is
    // the year before this one.
    Leggi_anno_corrente();
    Tabella dittapre(QStringLiteral("DITTAPRE"));
    // A previous year that cannot be used is no reason to refuse the window. m_propre is left
    // closed, and Leggi_progressivi then passes a null table in its place. DITTAPRE serves only
    // this call and is closed at once.
    if (!Apri_anno_precedente(m_anno_corrente, nullptr, *m_propre, dittapre))
        m_propre->Close();
    dittapre.Close();
    m_anni_contabili[0]->setText(QString::number(m_anno_corrente));
    m_anni_contabili[1]->setText(QString::number(m_anno_corrente - 1));
    return true;
}

// The company's working year, the session's when the company gives none.
void TFM_ANAGRAFICA_CONTO::Leggi_anno_corrente()
{
    // The session's year is set before anything can fail, so each early way out leaves a usable
    // year. With 2023 in the session, a DI_ANNOLAV of 2024 gives 2024, while 0, an empty table or
    // a read error keeps 2023.
    m_anno_corrente = Sessione_corrente().Anno_lavoro;
    Tabella *ditta = Tabella_laterale(QStringLiteral("DITTA"));
    if (!ditta)
        return;
    try {
        ditta->Refresh();
        ditta->GoTop();
        if (!ditta->Eof() && ditta->GetLong("DI_ANNOLAV") > 0)
            m_anno_corrente = int(ditta->GetLong("DI_ANNOLAV"));
    } catch (const TableError &e) {
        Errore_tabella(*ditta, e);
    }
}

// --- master codes ----------------------------------------------------------

int TFM_ANAGRAFICA_CONTO::Mastro() const
{
    // Zero stands for "no master chosen"; Controlli_conto and Ricerca_codice both test for it
    // before using the pair.
    return CB_MMCC->currentIndex() < 0 ? 0 : Stringa_in_intero(CB_MMCC->currentText());
}

void TFM_ANAGRAFICA_CONTO::Riempi_mastri()
{
    // Clearing and refilling would fire the index handler and work out the status on a half-filled
    // list, so the signals stay blocked until the method ends.
    const QSignalBlocker b(CB_MMCC);
    CB_MMCC->clear();
    Tabella *aut = Tabella_laterale(QStringLiteral("TAB_AUT"));
    const std::string campo = Cliente(m_parte) ? "AU_MCC" : "AU_MCF";
    try {
        aut->Refresh();
        aut->GoTop();
        // The fields are the prefix plus 1 to 5, such as AU_MCC1. Slots at zero are skipped: 0,
        // 14, 0, 15, 0 gives two items, with 14 selected afterwards.
        if (!aut->Eof())
            for (int n = 1; n <= 5; ++n)
                if (const int m = aut->GetLong(campo + std::to_string(n)); m != 0)
                    CB_MMCC->addItem(QString::number(m));
    } catch (const TableError &e) {
        Errore_tabella(*aut, e);
    }
    // Set even after a table error, so m_senza_mastri reflects what was really read: masters added
    // before the error remain usable.
    CB_MMCC->setCurrentIndex(CB_MMCC->count() > 0 ? 0 : -1);
    m_senza_mastri = CB_MMCC->count() == 0;
}

void TFM_ANAGRAFICA_CONTO::Stato_inserimento()
{
    Mostra_stato(Testo_stato(QStringLiteral(" Inserimento")));
}

// In new entry the status proposes the master code's next sub-account.
QString TFM_ANAGRAFICA_CONTO::Testo_stato(const QString &stato) const
{
    // The comparison is exact, leading space included. Callers must pass this very text to get the
    // proposal; any other status comes back unchanged.
    if (stato != QLatin1String(" Inserimento"))
        return stato;
    int proposto = 0;
    try {
        proposto = Sottoconto_proposto(*Tabella_laterale(QStringLiteral("TAB_AUT")), m_parte, Mastro());
    } catch (const TableError &) {
        // A failed read costs only the proposal: the plain status is shown, without a message.
        return stato;
    }
    // Tested before the next branch, which would otherwise offer 10000 as a free number. Zero or
    // less means there is nothing to propose and falls through to the plain status.
    if (proposto > 9999)
        return QStringLiteral(" Superato il limite di 9999 codici al MMCC ") + CB_MMCC->currentText();
    if (proposto > 0)
        return QStringLiteral(" Inserimento. Primo sottoconto disponibile n° ") + QString::number(proposto);
    return stato;
}

bool TFM_ANAGRAFICA_CONTO::Sottoconto_digitato_libero(bool nuovo)
{
    // A blank or zero sub-account is not a typed choice: Aggiungi_record passes it on as 0 and
    // gets a number assigned. An existing account already owns its number, so it is not looked up
    // either.
    const int ssss = Stringa_in_intero(Codice()->text());
    if (!nuovo || ssss <= 0)
        return true;
    Tabella &t = Archivio();
    bool preso = false;
    try {
        const int ordine = t.IndexOrd();
        t.Refresh();
        t.SetOrder(1);
        // Both parts are padded to four places, so 14 and 7 seek "  14   7". The fields are then
        // compared as numbers, so a hit counts only when it is the exact pair.
        preso = t.Seek(Numero_con_spazi(Mastro(), 4) + Numero_con_spazi(ssss, 4)) && t.GetLong("MMCC") == Mastro() &&
                t.GetLong("SSSS") == ssss;
        t.SetOrder(ordine);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        // A table error counts as "not free": without an answer from the index the save must not
        // go on.
        return false;
    }
    if (!preso)
        return true;
    Mostra_messaggio(Descrizione().duplicato);
    return false;
}

bool TFM_ANAGRAFICA_CONTO::Ferma(const QString &messaggio, int pagina, QWidget *fuoco)
{
    // The page is turned before the message and the focus, so the user sees the field in question
    // and the field can take the focus. The constant false lets callers write the refusal as one
    // return.
    if (pagina >= 0)
        Pagine_widget()->setCurrentIndex(pagina);
    Mostra_messaggio(messaggio);
    if (fuoco)
        fuoco->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TFM_ANAGRAFICA_CONTO::Controlli_conto(bool nuovo)
{
    if (Mastro() <= 0)
        return Ferma(QStringLiteral("ATTENZIONE ! Inserire il MastroConto"), 0, CB_MMCC);
    // Only negative numbers are refused here. Zero is let through, because it asks for the next
    // free sub-account.
    if (Stringa_in_intero(Codice()->text()) < 0)
        return Ferma(QStringLiteral("ATTENZIONE ! Impossibile selezionare il SSSS minore di zero."), 0, Codice());
    // The trimmed name is written back to the edit, so a name made of blanks counts as empty and
    // what is checked is also what stays on screen.
    m_ragione->setText(m_ragione->text().trimmed());
    if (m_ragione->text().isEmpty())
        return Ferma(QStringLiteral("ATTENZIONE ! Inserire la ragione sociale"), 0, m_ragione);
    return Sottoconto_digitato_libero(nuovo);
}

bool TFM_ANAGRAFICA_CONTO::Dati_fiscali_salvataggio(Dati_fiscali &f, bool nuovo, QLineEdit *partita, QLineEdit *fiscale)
{
    f.tipo = 0;
    f.solo_avviso = Conferma_dati_fiscali;
    f.partita_iva = partita->text().trimmed();
    f.codice_fiscale = fiscale->text().trimmed();
    f.tabella = &Archivio();
    f.ordine = 3;
    f.record = nuovo ? 0 : int(Record_corrente);
    // Indexes 4 and 5 are the non-resident kinds. No selection is -1, which still runs the checks.
    f.salta_controlli = m_persona->currentIndex() >= 4;
    int esito = 0;
    try {
        esito = Controllo_dati_fiscali(f);
    } catch (const TableError &e) {
        Errore_tabella(Archivio(), e);
        return false;
    }
    // Done before the outcome is looked at, so the fiscal code edit shows the code that was
    // checked even when the save is stopped.
    if (f.calcola)
        fiscale->setText(f.persona.codice_fiscale.trimmed());
    if (esito == 0)
        return true;
    // Outcome 1 leads to the VAT number, 2 to the fiscal code and any other non-zero value to the
    // name. All three are looked for on the first page.
    Pagine_widget()->setCurrentIndex(0);
    (esito == 1 ? partita : esito == 2 ? fiscale : m_ragione)->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFM_ANAGRAFICA_CONTO::Uscita_codice_fiscale(QLineEdit *w)
{
    auto *partita = findChild<QLineEdit *>(QStringLiteral("ED_COD_PARTIV"));
    auto *fiscale = findChild<QLineEdit *>(QStringLiteral("ED_COD_FISCAL"));
    // Any other edit, or a window without both of these edits, is left to the base class.
    if (!partita || !fiscale || (w != partita && w != fiscale))
        return TFM_ANAGRAFICA::Uscita_codice_fiscale(w);
    Dati_fiscali f;
    // 1 checks the VAT number alone and 2 the fiscal code alone; the save passes 0 to have both
    // checked.
    f.tipo = w == partita ? 1 : 2;
    f.cliente = Cliente(m_parte);
    f.solo_avviso = false;
    f.partita_iva = partita->text().trimmed();
    f.codice_fiscale = fiscale->text().trimmed();
    f.persona.codice_fiscale = f.codice_fiscale;
    f.tabella = &Archivio();
    f.ordine = 3;
    f.record = Record_caricato ? int(Record_corrente) : 0;
    f.salta_controlli = m_persona && m_persona->currentIndex() >= 4;
    // Called after the common fields are set, so the derived window can add to them or replace
    // them, the person's fiscal code included.
    Dati_persona_uscita(f, w == fiscale);
    try {
        // The outcome is not used, so leaving the field is not held up; the save makes the binding
        // check.
        Controllo_dati_fiscali(f);
    } catch (const TableError &e) {
        Errore_tabella(Archivio(), e);
    }
    if (f.calcola)
        fiscale->setText(f.persona.codice_fiscale.trimmed());
}

// The new account's record: sub-account and append under the TAB_AUT lock,
// inside the open bracket.
int TFM_ANAGRAFICA_CONTO::Aggiungi_record()
{
    Tabella &t = Archivio();
    // Kept before the assigned number overwrites the edit. If 0 was typed, 27 assigned and the
    // save is then undone, Annulla_registrazione puts 0 back, so the next attempt does not take 27
    // for a typed choice.
    m_sottoconto_digitato = Codice()->text();
    const QString pannello = SB_INFO->panelText(1);
    SB_INFO->setPanelText(1, QStringLiteral(" Assegnazione codice SSSS in corso ..."));
    Richiesta_sottoconto r;
    r.parte = m_parte;
    r.tab_aut = Tabella_laterale(QStringLiteral("TAB_AUT"));
    r.anagrafica = &t;
    r.mmcc = Mastro();
    r.ssss = Stringa_in_intero(Codice()->text());
    // Called back with the pair to write. The append goes through the bracket, which must
    // therefore be open already, so that an undo covers the new record too; the key is written and
    // committed before the callback returns.
    r.aggiungi = [this, &t](int mmcc, int ssss) {
        m_registrazione->Accoda(t);
        t.Replace("MMCC", R_INTEGER, double(mmcc));
        t.Replace("SSSS", R_INTEGER, double(ssss));
        t.Commit();
        return true;
    };
    int ssss = 0;
    QString errore;
    const Esito_sottoconto esito = Assegna_sottoconto(r, ssss, errore);
    if (esito != Esito_sottoconto::Assegnato) {
        if (!errore.isEmpty())
            Mostra_messaggio(errore);
        // A full master, a code taken, a counter record held elsewhere (one
        // attempt, no wait): the cause is said once; only a table error asks
        // to retry.
        Rifiuto_mostrato = esito != Esito_sottoconto::Errore && !errore.isEmpty();
        // Works out the proposal again, since the counter or the master's state may differ from
        // what the status showed before the attempt.
        Stato_inserimento();
        SB_INFO->setPanelText(1, pannello);
        return 0;
    }
    Codice()->setText(QString::number(ssss));
    SB_INFO->setPanelText(1, QStringLiteral(" Aggiornamento in corso ..."));
    return 1;
}

// --- reset and load --------------------------------------------------------

void TFM_ANAGRAFICA_CONTO::Azzera_conto()
{
    // A save or deletion the skeleton stopped half-way is undone here.
    Annulla_registrazione();
    for (const char *n : {"PIACON", "TAB_AUT"})
        if (Tabella *t = Tabella_laterale(QString::fromLatin1(n)); t && t->IsOpen())
            t->Unlock(0);
    m_riga_piacon = 0;
    // Forgets the last pair not found, so the same numbers typed after a reset are sought again;
    // another workstation may have added the account meanwhile.
    m_mmcc_cercato = m_ssss_cercato = 0;
    m_movimentato = false;
    Conferma_dati_fiscali = true;
    // Also drops a master that Carica_conto added only for the account shown before, so a new
    // entry offers just the masters of TAB_AUT.
    Riempi_mastri();
    CB_MMCC->setEnabled(true);
    for (auto &riga : m_contabili)
        for (ui::DescLabel *l : riga)
            l->clear();
    for (auto &riga : m_iva)
        for (ui::DescLabel *l : riga)
            l->clear();
    Leggi_anno_corrente();
    // With 2024 as working year the captions read 2023, 2024 and 2025, the same offsets
    // Leggi_progressivi uses for the figures.
    for (int c = 0; c < 3; ++c)
        m_anni_iva[c]->setText(QStringLiteral(" ANNO ") + QString::number(m_anno_corrente - 1 + c));
    Mostra_pulsante(TB_DEL, false);
}

void TFM_ANAGRAFICA_CONTO::Carica_conto()
{
    Tabella &t = Archivio();
    const int mmcc = t.GetLong("MMCC");
    const int ssss = t.GetLong("SSSS");
    {
        // Showing the account's master is not a choice by the user, so the handler that writes the
        // new-entry status must not run.
        const QSignalBlocker b(CB_MMCC);
        int i = CB_MMCC->findText(QString::number(mmcc));
        if (i < 0) {
            CB_MMCC->addItem(QString::number(mmcc));
            i = CB_MMCC->count() - 1;
        }
        CB_MMCC->setCurrentIndex(i);
    }
    // Master and sub-account are the key shared with the chart row and the sub-tables, so the
    // master of a loaded account cannot be changed. Azzera_conto enables the combo again.
    CB_MMCC->setEnabled(false);

    // The chart row, locked with the account.
    Tabella *piacon = Tabella_laterale(QStringLiteral("PIACON"));
    try {
        // A move to the next record keeps no lock of the previous one.
        piacon->Unlock(0);
        piacon->Refresh();
        piacon->SetOrder(1);
        if (piacon->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && piacon->GetLong("PC_MMCC") == mmcc &&
            piacon->GetLong("PC_SSSS") == ssss) {
            m_riga_piacon = piacon->RecNo();
            // The lock is tried only while saving is still allowed; an account that is already
            // read-only takes none. On failure both rights go, because a save or deletion could
            // not cover the chart row.
            if (Abilita_salvataggio && !piacon->Rlock(m_riga_piacon)) {
                Abilita_salvataggio = Abilita_eliminazione = false;
                Mostra_pulsante(TB_CONF, false);
                Mostra_stato(Descrizione().bloccato);
            }
        } else {
            Mostra_messaggio(QStringLiteral("Attenzione !\n\nIl ") +
                             (Cliente(m_parte) ? QStringLiteral("Cliente") : QStringLiteral("Fornitore")) +
                             QStringLiteral(" non esiste nel Piano dei Conti"));
        }
    } catch (const TableError &e) {
        Errore_tabella(*piacon, e);
    }
    Leggi_progressivi();
    // Must follow Leggi_progressivi, which sets m_movimentato. An account with movements cannot be
    // deleted, and a failed read counts as movements.
    if (m_movimentato)
        Abilita_eliminazione = false;
    Mostra_pulsante(TB_DEL, Abilita_eliminazione);
}

void TFM_ANAGRAFICA_CONTO::Azzera_intestazione(QWidget *ricerca)
{
    m_allega->setCurrentIndex(1);
    m_persona->setCurrentIndex(-1);
    Salvataggio_per_nome(!m_ragione->text().trimmed().isEmpty());
    ricerca->setVisible(true);
    try {
        Archivio().SetOrder(2);
    } catch (const TableError &e) {
        Errore_tabella(Archivio(), e);
    }
}

void TFM_ANAGRAFICA_CONTO::Carica_scheda(uint32_t record)
{
    // The window is emptied first, so a record that is zero, past the end or deleted leaves a
    // blank new entry instead of the previous account. The count is read after Refresh to take in
    // records added by others.
    Azzera_variabili();
    try {
        Archivio().Refresh();
        if (record == 0 || record > Archivio().RecCount())
            return;
        Archivio().Go(record);
        if (Archivio().IsDeleted())
            return;
    } catch (const TableError &e) {
        Errore_tabella(Archivio(), e);
        return;
    }
    Carica_variabili();
}

void TFM_ANAGRAFICA_CONTO::Carica_intestazione(QWidget *ricerca)
{
    Tabella &t = Archivio();
    // The lists by their own value tables (an unknown value selects nothing).
    m_allega->setCurrentIndex(Voce_allegati(t.GetTrimString("COD_ALLEGA")));
    m_persona->setCurrentIndex(Voce_persona(t.GetTrimString("PERSONA_FG").toUpper()));
    ricerca->setVisible(false);
    // The button is enabled before Carica_conto, which may still hide it when the chart row is
    // held elsewhere.
    TB_CONF->setEnabled(true);
    Carica_conto();
}

int TFM_ANAGRAFICA_CONTO::Ricerca_codice(bool con_lista)
{
    Tabella &t = Archivio();
    // The result is a record number, 0 when there is nothing to load. A list closed without a
    // choice puts the focus back on the name.
    if (con_lista) {
        const QString nome = m_ragione->text().trimmed().toUpper();
        const int r = Cliente(m_parte) ? Apri_lista_clienti(t, nome, 0, 2, 0) : Apri_lista_fornitori(t, nome, 0, 2, 0);
        if (r <= 0)
            m_ragione->setFocus(Qt::OtherFocusReason);
        return r > 0 ? r : 0;
    }
    const int mmcc = Mastro();
    const int ssss = Stringa_in_intero(Codice()->text());
    // The pair that was last sought in vain is skipped, so leaving the code field again with 14
    // and 27 unchanged costs no second search. A change of either number makes it a new search.
    if (mmcc <= 0 || ssss <= 0 || (mmcc == m_mmcc_cercato && ssss == m_ssss_cercato))
        return 0;
    t.Refresh();
    t.SetOrder(1);
    if (t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && t.GetLong("MMCC") == mmcc &&
        t.GetLong("SSSS") == ssss)
        return int(t.RecNo());
    m_mmcc_cercato = mmcc;
    m_ssss_cercato = ssss;
    return 0;
}

bool TFM_ANAGRAFICA_CONTO::Lista_conti(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta, bool,
                                       const QString &)
{
    return Lista_codici_piano(mmcc, ssss, etichetta);
}

bool TFM_ANAGRAFICA_CONTO::Tasto_di_griglia(QKeyEvent *e)
{
    // The keypad flag is not counted as a modifier, so Ins pressed on the numeric pad is treated
    // like the main key.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_F6:
        return true;
    default:
        return Tasto_ignorato_griglia(e->key());
    }
}

void TFM_ANAGRAFICA_CONTO::Leggi_progressivi()
{
    const int mmcc = Archivio().GetLong("MMCC");
    const int ssss = Archivio().GetLong("SSSS");
    Tabella *piapro = Tabella_laterale(QStringLiteral("PIAPRO"));
    Progressivi_contabili p;
    try {
        if (piapro)
            p = Leggi_progressivi_contabili(*piapro, m_propre->IsOpen() ? m_propre.get() : nullptr, mmcc, ssss,
                                            m_anno_corrente);
        m_movimentato = p.movimentato;
    } catch (const TableError &e) {
        Errore_tabella(*piapro, e);
        m_movimentato = true; // unknown: keep the account
    }
    // Row 0 is the sum of the other two: debits of 100 this year and 50 carried from the previous
    // one show 150, 100 and 50 going down.
    const double righe[3][2] = {{p.dare + p.dare_precedente, p.avere + p.avere_precedente},
                                {p.dare, p.avere},
                                {p.dare_precedente, p.avere_precedente}};
    for (int r = 0; r < 3; ++r) {
        m_contabili[r][0]->setText(Importo(righe[r][0]));
        m_contabili[r][1]->setText(Importo(righe[r][1]));
        // The balance is taken from the rounded columns, so it agrees with the figures beside it:
        // 10.004 and 5.006 show as 10.00 and 5.01 with a balance of 4.99, where the raw difference
        // would give 5.00.
        m_contabili[r][2]->setText(Importo(Arrotonda(2, righe[r][0]) - Arrotonda(2, righe[r][1])));
    }
    if (!m_procfiva->IsOpen())
        return;
    for (int c = 0; c < 3; ++c) {
        Progressivi_iva v;
        try {
            v = Leggi_progressivi_iva(*m_procfiva, m_anno_corrente - 1 + c, mmcc, ssss);
        } catch (const TableError &e) {
            // A table error ends the reading for the remaining years too, while a year merely not
            // found leaves its column as it was and the next one is still read.
            Errore_tabella(*m_procfiva, e);
            return;
        }
        if (!v.trovato)
            continue;
        const double valori[5] = {v.imponibile, v.non_imponibile, v.iva_non_esposta, v.esente, v.imposta};
        for (int r = 0; r < 5; ++r)
            m_iva[r][c]->setText(Importo(valori[r]));
        m_iva[5][c]->setText(Formatta_picture(v.fatture, {.picture = QStringLiteral("@ZE 999999")}) + QLatin1Char(' '));
    }
}

// --- import from the other party ------------------------------------------

ui::ComboBox *TFM_ANAGRAFICA_CONTO::Elenco_allegati()
{
    // Each letter belongs to the item in the same position, N to "No" and S to "Si"; Voce_allegati
    // must return the same indexes.
    m_allega = Elenco(QStringLiteral("COD_ALLEGA"), {QStringLiteral("No"), QStringLiteral("Si")}, QStringLiteral("NS"));
    return m_allega;
}

ui::ComboBox *TFM_ANAGRAFICA_CONTO::Elenco_persone()
{
    m_persona = Elenco(QStringLiteral("PERSONA_FG"),
                       {QStringLiteral("Fisica"), QStringLiteral("Fisica titolare di P.Iva"),
                        QStringLiteral("Giuridica"), QStringLiteral("Ente/Dipartimento etc..."),
                        QStringLiteral("Fisica non residente"), QStringLiteral("Giuridica non residente")},
                       kPersone);
    return m_persona;
}

int TFM_ANAGRAFICA_CONTO::Voce_allegati(const QString &allega)
{
    const QString a = allega.trimmed().toUpper();
    return a == u"S" ? 1 : a == u"N" ? 0 : -1;
}

// "P"/"PF" are old codings of "Fisica".
int TFM_ANAGRAFICA_CONTO::Voce_persona(const QString &persona)
{
    const QString p = persona.trimmed().toUpper();
    if (p == u"P" || p == u"PF")
        return 0;
    // The length is tested because indexOf looks for a substring: an empty value would match at 0
    // and "GE" at 2, each selecting a kind the record does not hold.
    return p.size() == 1 ? int(kPersone.indexOf(p)) : -1;
}

bool TFM_ANAGRAFICA_CONTO::Importa_controparte()
{
    const bool cliente = Cliente(m_parte);
    Tabella altra(cliente ? QStringLiteral("FORNITOR") : QStringLiteral("CLIENTI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&altra}, {}, catalogo, true)) {
        close();
        return false;
    }
    const int r = cliente ? Apri_lista_fornitori(altra, {}, 0, 2, 0) : Apri_lista_clienti(altra, {}, 0, 2, 0);
    bool copiato = false;
    if (r > 0) {
        // The window is emptied only after a choice, so closing the list without one leaves what
        // was already typed.
        Azzera_variabili();
        Stato_inserimento();
        try {
            altra.Go(uint32_t(r));
            Copia_dati_controparte(altra);
            // Set only when the whole copy has gone through; after a table error the caller does
            // not run its follow-up step or switch on the save.
            copiato = true;
        } catch (const TableError &e) {
            Errore_tabella(altra, e);
        }
    }
    altra.Close();
    return copiato;
}

void TFM_ANAGRAFICA_CONTO::Importa_nel_nuovo(QWidget *pulsante, const std::function<void()> &dopo)
{
    // A loaded account is never overwritten by an import, and a hidden button counts as an import
    // not on offer.
    if (Record_caricato || !Pulsante_visibile(pulsante))
        return;
    if (Importa_controparte()) {
        dopo();
        // Switches the save on even if the copied name is empty; Controlli_conto still refuses a
        // save without a name.
        Salvataggio_per_nome(true);
    }
    m_ragione->setFocus(Qt::OtherFocusReason);
}

void TFM_ANAGRAFICA_CONTO::Copia_dati_controparte(Tabella &altra)
{
    // Each field is matched to the edit called "ED_" plus its name and skipped when the table or
    // the window lacks it. Master and sub-account are not in the list, so the new account keeps
    // its own key.
    for (const char *campo :
         {"RAG_SOC", "DE_AGG1", "INDIRIZZO", "LOCALITA", "PROVINCIA", "CAP", "COD_PARTIV", "COD_FISCAL", "CODISO",
          "RESPONSABI", "TELEFONO", "TELEFAX", "CELLULARE", "EMAIL", "NAZIONE"}) {
        if (altra.FieldNum(campo) <= 0)
            continue;
        if (auto *e = findChild<QLineEdit *>(QStringLiteral("ED_") + QString::fromLatin1(campo)))
            e->setText(altra.GetTrimString(campo));
    }
    if (auto *c = findChild<QComboBox *>(QStringLiteral("CB_COD_ALLEGA")); c && altra.FieldNum("COD_ALLEGA") > 0)
        c->setCurrentIndex(Voce_allegati(altra.GetTrimString("COD_ALLEGA")));
    if (auto *c = findChild<QComboBox *>(QStringLiteral("CB_PERSONA_FG")); c && altra.FieldNum("PERSONA_FG") > 0)
        c->setCurrentIndex(Voce_persona(altra.GetTrimString("PERSONA_FG")));
    // Has to come after the copying, which itself alters the controls.
    keys().clearAllChanged();
}

// --- the posting bracket ---------------------------------------------------

bool TFM_ANAGRAFICA_CONTO::Prima_della_scrittura(bool nuovo)
{
    // A new account says it once its sub-account is given (Aggiungi_record);
    // a stopped save has the panel put back by the skeleton.
    if (!nuovo)
        SB_INFO->setPanelText(1, QStringLiteral(" Aggiornamento in corso ..."));
    return Apri_registrazione(!nuovo);
}

bool TFM_ANAGRAFICA_CONTO::Apri_registrazione(bool immagine)
{
    // A bracket still open is undone before another begins, so there is at most one at a time.
    Annulla_registrazione();
    const QString nome = findChild<QLineEdit *>(QStringLiteral("ED_RAG_SOC"))
                             ? findChild<QLineEdit *>(QStringLiteral("ED_RAG_SOC"))->text().trimmed()
                             : QString();
    m_registrazione = std::make_unique<Registrazione>();
    if (!m_registrazione->Inizia((Cliente(m_parte) ? QStringLiteral("Cliente ") : QStringLiteral("Fornitore ")) + nome,
                                 Sessione_corrente().Area_1)) {
        // A bracket that did not start must not stay in the member, since Chiudi_registrazione
        // takes a non-null pointer as one to end.
        m_registrazione.reset();
        return false;
    }
    if (!immagine)
        return true;
    Tabella &t = Archivio();
    try {
        t.Refresh();
        // The table is put back on the shown record first, because the image is taken of the
        // record it stands on. This must come before any field is written, or an undo would
        // restore changed values.
        t.Go(Record_corrente);
        m_registrazione->Prima_di_modificare(t);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        Annulla_registrazione();
        return false;
    }
    return true;
}

bool TFM_ANAGRAFICA_CONTO::Chiudi_registrazione()
{
    if (!m_registrazione)
        return false;
    if (!m_registrazione->Termina()) {
        Annulla_registrazione();
        return false;
    }
    // Released after a successful end, so the undo made by the next reset finds nothing to take
    // back.
    m_registrazione.reset();
    return true;
}

void TFM_ANAGRAFICA_CONTO::Annulla_registrazione()
{
    // Can be called with no bracket open, as resets do. The typed sub-account goes back only in
    // new entry and only if one was kept; a null string marks that none was.
    if (m_registrazione && m_registrazione->Attiva()) {
        m_registrazione->Annulla(false);
        if (!Record_caricato && !m_sottoconto_digitato.isNull())
            Codice()->setText(m_sottoconto_digitato);
    }
    m_registrazione.reset();
    m_sottoconto_digitato = QString();
}

void TFM_ANAGRAFICA_CONTO::Elimina_riga_piano_conti()
{
    Tabella &t = Archivio();
    const int mmcc = t.GetLong("MMCC");
    const int ssss = t.GetLong("SSSS");
    Tabella *piacon = Tabella_laterale(QStringLiteral("PIACON"));
    if (m_riga_piacon == 0)
        return;
    piacon->Go(m_riga_piacon);
    // The remembered row number is not enough: the key is compared with the account again, so a
    // row belonging to another account is not deleted. The image is taken before the deletion so
    // that it can be undone.
    if (piacon->GetLong("PC_MMCC") == mmcc && piacon->GetLong("PC_SSSS") == ssss) {
        m_registrazione->Prima_di_modificare(*piacon);
        piacon->Delete();
        piacon->Commit();
    }
}

bool TFM_ANAGRAFICA_CONTO::Elimina_conto_e_righe(std::initializer_list<const char *> sottotabelle)
{
    // Follows the table being worked on, so an error is reported against the right one. The
    // bracket must already be open, and the archive must still stand on the account, whose key
    // selects the rows.
    Tabella *corrente = Tabella_laterale(QStringLiteral("PIACON"));
    try {
        Elimina_riga_piano_conti();
        for (const char *n : sottotabelle) {
            corrente = Tabella_laterale(QString::fromLatin1(n));
            if (!Elimina_righe_conto(*corrente)) {
                Annulla_registrazione();
                return false;
            }
        }
    } catch (const TableError &e) {
        Errore_tabella(*corrente, e);
        Annulla_registrazione();
        return false;
    }
    return Chiudi_registrazione();
}

bool TFM_ANAGRAFICA_CONTO::Elimina_righe_conto(Tabella &righe)
{
    const int mmcc = Archivio().GetLong("MMCC");
    const int ssss = Archivio().GetLong("SSSS");
    righe.Refresh();
    righe.SetOrder(1);
    // With soft seek a missing key leaves the table on the next higher one, or at the end. The
    // loop's own test then fails at once, so an account without rows is a success.
    righe.SetSoftSeek(true);
    righe.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
    righe.SetSoftSeek(false);
    while (!righe.Eof() && righe.GetLong("MMCC") == mmcc && righe.GetLong("SSSS") == ssss) {
        const uint32_t r = righe.RecNo();
        // Each row is locked before its image is taken and it is deleted. When one is held
        // elsewhere, rows already deleted stay so until the caller undoes the bracket.
        if (!Blocca_record(righe, r))
            return false;
        m_registrazione->Prima_di_modificare(righe);
        righe.Delete();
        righe.Commit();
        righe.Unlock(r);
        righe.Skip(1);
    }
    return true;
}

} // namespace vorn

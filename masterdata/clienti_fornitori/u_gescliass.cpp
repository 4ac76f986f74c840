/*
 * Drives the cheque window as a set of hooks around a generic record form: the base class calls
 * them on reset, load, field exit, search and save. The section is fixed when the window is built,
 * from a file-level variable that must be set first, and it then selects the party table, the list
 * to open and the TIPO value stamped on each save. The pair and name last accepted are kept beside
 * the fields; load, field exits and the party list refresh them, and a save is refused when the
 * typed pair differs from them. Moving through cheques uses index order 3, the duplicate-number
 * check order 5.
 */
#include "masterdata/clienti_fornitori/u_gescliass.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace vorn {

TFM_GESCLIASS *FM_GESCLIASS = nullptr;

namespace {

// Read twice while a window is being built, for its description and for m_sezione. Changing it
// later leaves windows already open on their own section.
QChar g_sezione = QLatin1Char('C');

// Takes the section as an argument because it runs while the base class is being initialised,
// before m_sezione has a value.
Descrizione_scheda Descrizione_assegni(QChar sezione)
{
    Descrizione_scheda d;
    d.nome_form = QStringLiteral("FM_GESCLIASS");
    d.titolo = QStringLiteral(" Gestione Assegni ") +
               (sezione == QLatin1Char('F') ? QStringLiteral("Fornitori") : QStringLiteral("Clienti"));
    d.tabella = QStringLiteral("ASSEGNI");
    // Both party tables are named whatever the section is; Parti() later picks the one that
    // applies.
    d.altre_tabelle = {QStringLiteral("CLIENTI"), QStringLiteral("FORNITOR")};
    // The record number is the key of a cheque, which is why the constructor hides the code field
    // and Ricerca_codice returns a record number.
    d.tipo = Tipo_codice::Numero_record;
    d.opzioni = QStringLiteral("DEKMRTU");
    d.codice_in_record = false;
    d.elimina_con_segno = true;
    d.nome_ricerca = QStringLiteral("BTR_DATA");
    d.bloccato = QStringLiteral(" Registrazione bloccata da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Tabella Assegni vuota.");
    d.elimina = QStringLiteral("ATTENZIONE ! Eliminazione Assegno. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Elimina ");
    d.lista = {{QStringLiteral("RECORD"), QStringLiteral("Record"), 70, -1, {}}};
    return d;
}

// Puts the separator after each part that is not blank and then adds the last text as it is. The
// parts "Via Roma 1", "" and "Torino" with " - " and a last text "TO" give "Via Roma 1 - Torino -
// TO".
QString Unisci(const QStringList &parti, const QString &separatore, const QString &ultima = {})
{
    QString r;
    for (const QString &p : parti)
        if (!p.trimmed().isEmpty())
            r += p + separatore;
    return r + ultima;
}

} // namespace

void TFM_GESCLIASS::Sezione_iniziale(QChar sezione)
{
    // Anything but a capital F, a lower-case f included, selects customers, so m_sezione can hold
    // just these two letters and the tests elsewhere need to look for F alone.
    g_sezione = sezione == QLatin1Char('F') ? QLatin1Char('F') : QLatin1Char('C');
}

TFM_GESCLIASS::TFM_GESCLIASS(QWidget *owner)
    : TFM_ANAGRAFICA(owner, Descrizione_assegni(g_sezione)), m_sezione(g_sezione)
{
    // The field names given here return in the findChild look-ups of the other methods with a
    // prefix for the kind of control, such as AE_MMCC, ME_DATA or ED_NUMERO. Renaming a field
    // means changing those look-ups too.
    auto *codice = Codice_numerico(QStringLiteral("AE_CODICE"), 9);
    codice->setVisible(false);
    auto *data = Data(QStringLiteral("DATA"));
    auto *mmcc = Intero(QStringLiteral("MMCC"), 4);
    Imposta_codice(codice, mmcc);
    BTR_CODICE->setToolTip(QStringLiteral("Lista assegni"));
    TB_CONF->setText(QStringLiteral(" F10 Conferma"));
    TB_DEL->setText(QStringLiteral(" Elimina"));
    Riga(QStringLiteral("Data registrazione"), {data, BTR_CODICE});
    auto *ssss = Intero(QStringLiteral("SSSS"), 4);
    auto *nome = new QLineEdit(this);
    nome->setObjectName(QStringLiteral("ED_CLIFOR"));
    nome->setMaxLength(60);
    auto *cerca =
        Pulsante_ricerca(QStringLiteral("BTR_CLIENTE"), QStringLiteral("Ricerca"), [this] { BTR_CLIENTEClick(); });
    Riga(m_sezione == QLatin1Char('F') ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"),
         {mmcc, ssss, nome, cerca});
    Riga(QString(), {Etichetta(QStringLiteral("CLIFOR"))});
    Riga(QString(), {Etichetta(QStringLiteral("INDIRIZZO"))});
    Riga(QString(), {Etichetta(QStringLiteral("TELEFONI"))});
    Riga(QStringLiteral("N° Assegno"), {Testo(QStringLiteral("NUMERO"), 15, true)});
    Campo(QStringLiteral("NUMERO"))->taglia = true;
    Riga(QStringLiteral("Importo"), {Numero(QStringLiteral("IMPORTO"), 2, 15)});
    Riga(QStringLiteral("Data"), {Data(QStringLiteral("SCADENZA"))});
    Riga(QStringLiteral("Note"), {Testo(QStringLiteral("NOTE"), 60)});
    Riga(QStringLiteral("Incassato / Data incasso"),
         {Elenco(QStringLiteral("INCASSATO"), {QStringLiteral("No"), QStringLiteral("Si")}),
          Data(QStringLiteral("DATAINC"))});
    // These are the four fields whose exit Uscita_campo handles: the two halves of the pair, the
    // name and the cheque number.
    Sempre_controllato(mmcc);
    Sempre_controllato(ssss);
    Sempre_controllato(nome);
    Sempre_controllato(findChild<QLineEdit *>(QStringLiteral("ED_NUMERO")));
}

bool TFM_GESCLIASS::formShow()
{
    if (!TFM_ANAGRAFICA::formShow())
        return false;
    setWindowTitle(Descrizione().titolo);
    return true;
}

Tabella *TFM_GESCLIASS::Parti() const
{
    return Tabella_laterale(m_sezione == QLatin1Char('F') ? QStringLiteral("FORNITOR") : QStringLiteral("CLIENTI"));
}

QString TFM_GESCLIASS::Parola_parte() const
{
    return m_sezione == QLatin1Char('F') ? QStringLiteral("Fornitore") : QStringLiteral("Cliente");
}

// Puts the table back on order 3, the one the list and Sposta work in, and forgets the accepted
// party, so that a new cheque cannot inherit the pair of the previous one. The registration date
// starts at today.
void TFM_GESCLIASS::Dopo_azzeramento()
{
    SB_INFO->setSimpleText({});
    try {
        Archivio().ClearScope();
        Archivio().SetOrder(3);
        Archivio().GoTop();
    } catch (const TableError &e) {
        Errore_tabella(Archivio(), e);
    }
    Dati_Cliente(nullptr);
    findChild<ui::DateEdit *>(QStringLiteral("ME_DATA"))->setDate(Oggi());
}

// With null it forgets the accepted party but leaves the texts of AE_MMCC and AE_SSSS alone.
// Callers depend on that: a master just typed stays on screen, and so does the stored pair of a
// cheque whose party no longer exists. With a record, the table must already be positioned on it.
void TFM_GESCLIASS::Dati_Cliente(Tabella *p)
{
    auto *mmcc = findChild<QLineEdit *>(QStringLiteral("AE_MMCC"));
    auto *ssss = findChild<QLineEdit *>(QStringLiteral("AE_SSSS"));
    auto *nome = findChild<QLineEdit *>(QStringLiteral("ED_CLIFOR"));
    auto *clifor = findChild<QLabel *>(QStringLiteral("LB_D_CLIFOR"));
    auto *indirizzo = findChild<QLabel *>(QStringLiteral("LB_D_INDIRIZZO"));
    auto *telefoni = findChild<QLabel *>(QStringLiteral("LB_D_TELEFONI"));
    if (!p) {
        m_mmcc = m_ssss = 0;
        m_nome.clear();
        nome->clear();
        clifor->clear();
        indirizzo->clear();
        telefoni->clear();
        return;
    }
    const bool cliente = m_sezione != QLatin1Char('F');
    m_mmcc = p->GetInteger("MMCC");
    m_ssss = p->GetInteger("SSSS");
    // Kept in upper case because the typed name is upper-cased before it is compared; the field
    // itself shows the name as stored.
    m_nome = p->GetTrimString("RAG_SOC").toUpper();
    mmcc->setText(Intero_o_vuoto(m_mmcc));
    ssss->setText(Intero_o_vuoto(m_ssss));
    nome->setText(p->GetTrimString("RAG_SOC"));
    QString d = p->GetTrimString("RAG_SOC") + QLatin1Char(' ') + p->GetTrimString("DE_AGG1");
    // DE_AGG2, like TELUFF below, is read for customers alone.
    if (cliente)
        d += QLatin1Char(' ') + p->GetTrimString("DE_AGG2");
    clifor->setText(d.trimmed());
    indirizzo->setText(Unisci({p->GetTrimString("INDIRIZZO"), p->GetTrimString("CAP"), p->GetTrimString("LOCALITA")},
                              QStringLiteral(" - "), p->GetTrimString("PROVINCIA")));
    QStringList telefono;
    if (cliente && !p->GetTrimString("TELUFF").isEmpty())
        telefono << QStringLiteral("Tel. ") + p->GetTrimString("TELUFF") + QStringLiteral(" - ");
    if (!p->GetTrimString("TELEFONO").isEmpty())
        telefono << QStringLiteral("Tel. ") + p->GetTrimString("TELEFONO") + QStringLiteral(" - ");
    if (!p->GetTrimString("CELLULARE").isEmpty())
        telefono << QStringLiteral("Cell. ") + p->GetTrimString("CELLULARE") + QStringLiteral(" - ");
    if (!p->GetTrimString("TELEFAX").isEmpty())
        telefono << QStringLiteral("Fax ") + p->GetTrimString("TELEFAX");
    telefoni->setText(telefono.join(QString()));
}

// Builds the key from both numbers at four characters each and rereads the two fields to confirm
// the match. On success the party table stays on the record found, so callers hand Parti()
// straight to Dati_Cliente. Zero or negative numbers are refused without a search, and a table
// error is shown and then counts as not found.
bool TFM_GESCLIASS::Cerca_coppia(int mmcc, int ssss)
{
    Tabella *p = Parti();
    if (mmcc <= 0 || ssss <= 0)
        return false;
    try {
        p->Refresh();
        p->SetOrder(1);
        return p->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && p->GetInteger("MMCC") == mmcc &&
               p->GetInteger("SSSS") == ssss;
    } catch (const TableError &e) {
        Errore_tabella(*p, e);
        return false;
    }
}

void TFM_GESCLIASS::Dopo_caricamento()
{
    Tabella &t = Archivio();
    SB_INFO->setSimpleText(Abilita_salvataggio ? QString() : Descrizione().bloccato);
    const int mmcc = t.GetInteger("MMCC"), ssss = t.GetInteger("SSSS");
    if (Cerca_coppia(mmcc, ssss)) {
        Dati_Cliente(Parti());
    } else {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + Parola_parte() + QStringLiteral(" inesistente"));
        // The stored pair stays valid for this cheque: it can be saved as it
        // is, while a changed pair must name an existing party.
        Dati_Cliente(nullptr);
        m_mmcc = mmcc;
        m_ssss = ssss;
    }
    // A stored value other than 1 is shown as "No".
    if (t.GetInteger("INCASSATO") != 1)
        findChild<QComboBox *>(QStringLiteral("CB_INCASSATO"))->setCurrentIndex(0);
}

// A cheque chosen in the list is taken up at its amount, one reached
// otherwise at its date; no choice goes back to the date.
QWidget *TFM_GESCLIASS::Fuoco_caricamento() const
{
    return findChild<QWidget *>(m_dalla_lista ? QStringLiteral("AE_IMPORTO") : QStringLiteral("ME_DATA"));
}

QWidget *TFM_GESCLIASS::Fuoco_senza_scelta() const
{
    return findChild<QWidget *>(QStringLiteral("ME_DATA"));
}

// Without the list there is nothing to look up, since the user never sees a cheque's code. The
// outcome goes into m_dalla_lista before the load, because Fuoco_caricamento reads it to choose
// the field that gets the focus.
int TFM_GESCLIASS::Ricerca_codice(bool con_lista)
{
    if (!con_lista)
        return 0;
    Tabella &t = Archivio();
    const int r = Apri_lista_assegni(t, Parti(), 3, QString(m_sezione));
    m_dalla_lista = r > 0;
    if (r > 0) {
        try {
            t.Go(uint32_t(r));
        } catch (const TableError &e) {
            Errore_tabella(t, e);
            return 0;
        }
        return r;
    }
    return 0;
}

void TFM_GESCLIASS::TB_PREVClick()
{
    Sposta(-1);
}

void TFM_GESCLIASS::TB_NEXTClick()
{
    Sposta(1);
}

// Moves one cheque back (-1) or forward (1) in order 3; with no cheque loaded it opens the list
// instead. Crossing an end of the table wraps to the other one, and the record reached is then
// tested for its section: a cheque of the other section means the first or last has been reached,
// so the table returns to the current record.
void TFM_GESCLIASS::Sposta(int verso)
{
    if (!Record_caricato) {
        BTR_CODICEClick();
        return;
    }
    m_dalla_lista = false;
    Tabella &t = Archivio();
    try {
        t.Refresh();
        t.SetOrder(3);
        t.Go(Record_corrente);
        t.Skip(verso);
        if (verso < 0 && t.Bof())
            t.GoBottom();
        if (t.Eof())
            verso < 0 ? t.GoBottom() : t.GoTop();
        // Still at the end after going to the top or bottom means that the table has no records.
        if (t.Eof()) {
            Mostra_messaggio(Descrizione().vuoto);
            Azzera_variabili();
            return;
        }
        // A cheque with an empty TIPO counts as a customer's.
        QString sezione = t.GetTrimString("TIPO").toUpper();
        if (sezione.isEmpty())
            sezione = QStringLiteral("C");
        if (sezione != QString(m_sezione)) {
            Mostra_messaggio(verso < 0 ? QStringLiteral("Attenzione ! Primo Assegno.")
                                       : QStringLiteral("Attenzione ! Ultimo Assegno."));
            t.Go(Record_corrente);
            return;
        }
        // The lock on the old cheque is given up once the neighbour is known to belong to this
        // section; on the refusal above the current cheque keeps it. The position is set again
        // before the load.
        const uint32_t nuovo = t.RecNo();
        t.Unlock(Record_corrente);
        t.Go(nuovo);
        Carica_variabili();
    } catch (const TableError &e) {
        Errore_tabella(t, e);
    }
}

void TFM_GESCLIASS::BTR_CLIENTEClick()
{
    auto *mmcc = findChild<QLineEdit *>(QStringLiteral("AE_MMCC"));
    auto *ssss = findChild<QLineEdit *>(QStringLiteral("AE_SSSS"));
    auto *nome = findChild<QLineEdit *>(QStringLiteral("ED_CLIFOR"));
    const QString digitato = nome->text().trimmed().toUpper();
    const int m = Stringa_in_intero(mmcc->text()), s = Stringa_in_intero(ssss->text());
    // The list opens by name when the typed name differs from the accepted one, or when no name is
    // accepted and the pair is unchanged. With master 12 accepted and no name, typing sub-account
    // 5 compares 5 with 0, so it opens by code. The same flag decides which field gets the focus
    // afterwards.
    const bool per_nome = (digitato != m_nome) || (m_nome.isEmpty() && m == m_mmcc && s == m_ssss);
    Tabella &p = *Parti();
    const int r = m_sezione == QLatin1Char('F') ? Apri_lista_fornitori(p, digitato, m, per_nome ? 2 : 1, s)
                                                : Apri_lista_clienti(p, digitato, m, per_nome ? 2 : 1, s);
    if (r > 0) {
        try {
            p.Go(uint32_t(r));
            Dati_Cliente(&p);
        } catch (const TableError &e) {
            Errore_tabella(p, e);
        }
    } else {
        // Dati_Cliente does not touch the pair's texts, so they are emptied here to match the
        // accepted pair 0/0.
        Dati_Cliente(nullptr);
        mmcc->clear();
        ssss->clear();
    }
    (per_nome ? static_cast<QWidget *>(nome) : ssss)->setFocus(Qt::OtherFocusReason);
}

// Warns about another cheque of this section with the same number and gives its registration date.
// It is a warning alone: the number stays in the field and the save does not repeat the test.
void TFM_GESCLIASS::Controlla_numero()
{
    const QString numero = findChild<QLineEdit *>(QStringLiteral("ED_NUMERO"))->text().trimmed().toUpper();
    if (numero.isEmpty())
        return;
    Tabella &t = Archivio();
    QString data;
    try {
        const int ordine = t.IndexOrd();
        t.Refresh();
        t.SetOrder(5);
        t.SetSoftSeek(true);
        // The key is the section letter followed by the number padded to 15 characters: "123" for
        // a customer becomes "C123" and twelve spaces. The soft seek stops at the next key when
        // there is no match, so the loop compares both fields itself.
        t.Seek(QString(m_sezione) + numero.leftJustified(15, QLatin1Char(' ')));
        t.SetSoftSeek(false);
        for (; !t.Eof(); t.Skip(1)) {
            if (t.GetTrimString("TIPO").toUpper() != QString(m_sezione) ||
                t.GetTrimString("NUMERO").toUpper() != numero)
                break;
            // The cheque on screen would otherwise be reported as its own duplicate.
            if (Record_caricato && t.RecNo() == Record_corrente)
                continue;
            data = t.GetDateString("DATA");
            break;
        }
        // The search moved the table and changed its order; both are put back, because the form
        // goes on working on the loaded record.
        t.SetOrder(ordine);
        if (Record_corrente > 0)
            t.Go(Record_corrente);
    } catch (const TableError &e) {
        // The error may have struck while soft seek was on, and the setting would otherwise stay
        // on for later searches.
        t.SetSoftSeek(false);
        Errore_tabella(t, e);
        return;
    }
    if (!data.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nN° Assegno già presente.\n\nRegistrato in data ") + data);
}

void TFM_GESCLIASS::Uscita_campo(QWidget *w)
{
    const QString n = w->objectName();
    auto *mmcc = findChild<QLineEdit *>(QStringLiteral("AE_MMCC"));
    auto *ssss = findChild<QLineEdit *>(QStringLiteral("AE_SSSS"));
    if (n == QLatin1String("AE_MMCC")) {
        const int m = Stringa_in_intero(mmcc->text());
        // Leaving the master unchanged keeps the party. A new one, say 1201 changed to 1202,
        // clears the sub-account and the name and makes 1202/0 the accepted pair, so the
        // sub-account typed next is seen as a change.
        if (m == m_mmcc && m > 0)
            return;
        Dati_Cliente(nullptr);
        m_mmcc = m;
        ssss->clear();
    } else if (n == QLatin1String("AE_SSSS")) {
        const int m = Stringa_in_intero(mmcc->text()), s = Stringa_in_intero(ssss->text());
        // An unchanged pair passes when both halves are filled or both are empty. Half a pair goes
        // on to the search, which refuses it, and the list opens.
        if (m == m_mmcc && s == m_ssss && ((m > 0 && s > 0) || (m <= 0 && s <= 0)))
            return;
        if (Cerca_coppia(m, s))
            Dati_Cliente(Parti());
        else
            BTR_CLIENTEClick();
    } else if (n == QLatin1String("ED_CLIFOR")) {
        const QString nome = static_cast<QLineEdit *>(w)->text().trimmed().toUpper();
        if (!nome.isEmpty() && nome == m_nome)
            return;
        int m = 0, s = 0;
        // The name search is expected to leave the party table on the record it found, which is
        // what Dati_Cliente reads.
        if (Trova_ragione_sociale(*Parti(), nome, m, s) > 0)
            Dati_Cliente(Parti());
        else
            BTR_CLIENTEClick();
    } else if (n == QLatin1String("ED_NUMERO")) {
        Controlla_numero();
    }
}

// The tests stop at the first failure, which shows its message and puts the focus on the field
// concerned. The number is trimmed and upper-cased first, the same form that Controlla_numero
// compares.
bool TFM_GESCLIASS::Controlli_salvataggio(bool /*nuovo*/)
{
    auto *numero = findChild<QLineEdit *>(QStringLiteral("ED_NUMERO"));
    numero->setText(numero->text().trimmed().toUpper());
    auto rifiuta = [this](const QString &m, const char *controllo) {
        Mostra_messaggio(m);
        findChild<QWidget *>(QLatin1String(controllo))->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // The dots of the date mask are removed before the test for emptiness, so a mask with no
    // digits counts as missing. The comparisons with Completa_data below then refuse a date that
    // completion would change.
    auto data_valida = [](const QString &t) {
        return !QString(t).remove(QLatin1Char('.')).trimmed().isEmpty() && Controllo_data(t, false, true);
    };
    const QString data = findChild<ui::DateEdit *>(QStringLiteral("ME_DATA"))->dateText();
    if (!data_valida(data))
        return rifiuta(QStringLiteral("ATTENZIONE ! Inserire la data di registrazione."), "ME_DATA");
    if (Completa_data(data) != data)
        return rifiuta(QStringLiteral("ATTENZIONE ! La data di registrazione è errata."), "ME_DATA");
    const int m = Stringa_in_intero(findChild<QLineEdit *>(QStringLiteral("AE_MMCC"))->text());
    const int s = Stringa_in_intero(findChild<QLineEdit *>(QStringLiteral("AE_SSSS"))->text());
    // Catches a pair typed but not accepted by a field exit. An emptied pair equals the accepted
    // 0/0 and passes here, so the next test is needed to refuse it.
    if (m != m_mmcc || s != m_ssss)
        return rifiuta(QStringLiteral("ATTENZIONE ! ") + Parola_parte() + QStringLiteral(" errato."), "AE_MMCC");
    if (m == 0 || s == 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare il ") + Parola_parte() +
                           QStringLiteral(" in modo corretto."),
                       "AE_MMCC");
    if (Stringa_in_numero(findChild<QLineEdit *>(QStringLiteral("AE_IMPORTO"))->text()) <= 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare l'importo dell'assegno."), "AE_IMPORTO");
    const QString scadenza = findChild<ui::DateEdit *>(QStringLiteral("ME_SCADENZA"))->dateText();
    if (!data_valida(scadenza))
        return rifiuta(QStringLiteral("ATTENZIONE ! Inserire la data dell'assegno."), "ME_SCADENZA");
    if (Completa_data(scadenza) != scadenza)
        return rifiuta(QStringLiteral("ATTENZIONE ! La data dell'assegno è errata."), "ME_SCADENZA");
    // A collection date needs the state "Si", the second entry. The reverse is allowed: a
    // collected cheque may have no date.
    if (data_valida(findChild<ui::DateEdit *>(QStringLiteral("ME_DATAINC"))->dateText()) &&
        findChild<QComboBox *>(QStringLiteral("CB_INCASSATO"))->currentIndex() != 1)
        return rifiuta(QStringLiteral("ATTENZIONE !\n\nE' possibile specificare una data di incasso solo\nper lo "
                                      "stato assegno a \"INCASSATO\"."),
                       "ME_DATAINC");
    SB_INFO->setSimpleText(QStringLiteral(" Aggiornamento in corso ..."));
    return true;
}

void TFM_GESCLIASS::Scrivi_altri_campi(bool /*nuovo*/)
{
    // TIPO has no control on the form, so it is written here on each save; a cheque loaded with an
    // empty TIPO thereby gets an explicit letter.
    Archivio().Replace("TIPO", R_CHAR, QString(m_sezione));
}

} // namespace vorn

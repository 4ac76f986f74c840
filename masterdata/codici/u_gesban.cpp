/*
 * Builds the form for bank accounts on top of the shared master-data form. A descriptor supplies
 * the table, the messages and the search list, and the constructor lays the fields out on two
 * pages. After a load the descriptions beside the codes are filled without opening lists; on
 * leaving a code field the same lookups may open one. The kind codes of both pages' loops share
 * one vector, so one routine serves them. Saving adds checks on the bank name and on the two
 * halves of its account.
 */
#include "masterdata/codici/u_gesban.h"

#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vorn {

TFM_GESBAN *FM_GESBAN = nullptr;

namespace {

// The code is the account number itself, a text 15 characters wide. The edit built in the
// constructor has the same width, so the two have to change together.
Descrizione_scheda Descrizione_banche()
{
    Descrizione_scheda d;
    d.nome_form = QStringLiteral("FM_GESBAN");
    d.titolo = QStringLiteral(" Gestione Banche");
    d.tabella = QStringLiteral("BANCHE");
    d.altre_tabelle = {QStringLiteral("PIACON"), QStringLiteral("TIPOOPER")};
    d.opzioni = QStringLiteral("FM");
    d.campo_codice = QStringLiteral("NUM_CC");
    d.larghezza_codice = 15;
    d.spazi_iniziali = false;
    d.campo_descrizione = QStringLiteral("BANCA");
    d.senza_codice = QStringLiteral("ATTENZIONE ! Selezionare il n° del conto corrente della banca");
    d.bloccato = QStringLiteral(" Banca bloccata da altro utente");
    d.duplicato = QStringLiteral("ATTENZIONE !\n\nIl n° di conto corrente selezionato già esiste");
    d.elimina = QStringLiteral("Eliminazione banca. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Banche ");
    d.solo_sottoconti = QStringLiteral("ATTENZIONE ! Si possono selezionare solo i sottoconti");
    d.nome_ricerca = QStringLiteral("BTR_BANCA");
    d.titolo_lista = QStringLiteral("BANCHE");
    d.lista = {{QStringLiteral("NUM_CC"), QStringLiteral("N° Conto Corrente"), 150, 2, QStringLiteral("UPPER(\"°\")")},
               {QStringLiteral("BANCA"), QStringLiteral("Banca"), 300, 3, QStringLiteral("UPPER(\"°\")")}};
    return d;
}

const std::vector<Colonna_elenco> kOperazioni{{QStringLiteral("TIPO_OPER"), QStringLiteral("Tipo"), 30, 0, {}},
                                              {QStringLiteral("DESC_OPER"), QStringLiteral("Descrizione"), 200, 0, {}}};

} // namespace

TFM_GESBAN::TFM_GESBAN(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_banche())
{
    TB_DEL->setText(QStringLiteral(" Elimina"));
    Pagina(QStringLiteral("Dati Contabili"), QStringLiteral("TS_CONTABILI"));
    QLineEdit *conto = Testo(QStringLiteral("NUM_CC"), 15, true);
    m_banca = Testo(QStringLiteral("BANCA"), 50);
    // Both edits must exist by now, which is why the bank name is created here although its row
    // comes further down.
    Imposta_codice(conto, m_banca);
    Riga(QStringLiteral("N° Conto Corrente"), {conto, BTR_CODICE});
    m_mmcc = Intero(QStringLiteral("MMCC"), 4);
    m_ssss = Intero(QStringLiteral("SSSS"), 4);
    m_conto = Etichetta(QStringLiteral("MCSS"));
    // The button goes through Conto_banca instead of opening the list directly, so that a choice
    // made there can also fill the bank name.
    Riga(QStringLiteral("Codice contabile"),
         {m_mmcc, m_ssss,
          Pulsante_ricerca(QStringLiteral("BTR_MCSS"), QStringLiteral("Ricerca il conto"),
                           [this] { Conto_banca(true); }),
          m_conto});
    Riga(QStringLiteral("Banca d'appoggio"), {m_banca});
    Riga(QStringLiteral("ABI / CAB"), {Intero(QStringLiteral("CABI"), 5), Intero(QStringLiteral("CAB"), 5)});
    Riga(QStringLiteral("Dipendenza"), {Testo(QStringLiteral("DIPENDENZA"), 20)});
    Riga(QStringLiteral("Data inizio rapporto"), {Data(QStringLiteral("DATAINIZ"))});
    for (int i = 1; i <= 10; ++i) {
        // The number is padded to two digits, so 1 gives CD_01 and GG_01 while 10 gives CD_10 and
        // GG_10. Edit and label take the same field name.
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        QLineEdit *cd = Testo(QStringLiteral("CD_") + n, 2, true);
        ui::DescLabel *l = Etichetta(QStringLiteral("CD_") + n);
        m_operazioni.push_back({cd, l});
        Riga(QStringLiteral("Valuta %1").arg(i), {Intero(QStringLiteral("GG_") + n, 2), cd, l});
    }
    Riga(QStringLiteral("Spese per operazione"), {Numero(QStringLiteral("SPESEOPER"), 2, 15)});
    Riga(QStringLiteral("Spese fisse di chiusura"), {Numero(QStringLiteral("SPESECCON"), 2, 15)});
    for (int i = 1; i <= 8; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        QLineEdit *cd = Testo(QStringLiteral("CDS_") + n, 2, true);
        ui::DescLabel *l = Etichetta(QStringLiteral("CDS_") + n);
        // These eight pairs follow the ten value kinds in the same vector, 18 in all, so the load
        // and the exit of a field treat them alike.
        m_operazioni.push_back({cd, l});
        Riga(QStringLiteral("Spese %1").arg(i), {Numero(QStringLiteral("IMP_S_") + n, 2, 15), cd, l});
    }
    Pagina(QStringLiteral("Altri dati"), QStringLiteral("TS_ALTRI"));
    for (int i = 1; i <= 10; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        Riga(QStringLiteral("% Credito / Decorrenza"),
             {Numero(QStringLiteral("CREDITO_") + n, 3, 7), Data(QStringLiteral("DATA_C_") + n)});
    }
    m_mmcc_cas = Intero(QStringLiteral("MMCC_CAS"), 4);
    m_ssss_cas = Intero(QStringLiteral("SSSS_CAS"), 4);
    m_conto_cas = Etichetta(QStringLiteral("MCSS_CAS"));
    Riga(QStringLiteral("Castelletto"), {Numero(QStringLiteral("CASTELLET"), 2, 15),
                                         Numero(QStringLiteral("TASSO_CAS"), 3, 7), Data(QStringLiteral("DATA_CAS"))});
    // This account has no name to keep in step, so its button opens the list directly, without
    // Conto_banca.
    Riga(QStringLiteral("Conto castelletto"),
         {m_mmcc_cas, m_ssss_cas,
          Pulsante_ricerca(QStringLiteral("BTR_MCSS_CAS"), QStringLiteral("Ricerca il conto"),
                           [this] { Lista_conti(m_mmcc_cas, m_ssss_cas, m_conto_cas, true); }),
          m_conto_cas});
    Riga(QStringLiteral("Fido / Data concessione"),
         {Numero(QStringLiteral("FIDO"), 2, 15), Data(QStringLiteral("DATA_FIDO"))});
    Riga(QStringLiteral("Spese di chiusura"), {Numero(QStringLiteral("SPESE_CHIU"), 2, 15)});
    for (int i = 1; i <= 6; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        Riga(QStringLiteral("% Debito / % Tasso supero / Decorrenza"),
             {Numero(QStringLiteral("DEBITO_") + n, 3, 7), Numero(QStringLiteral("SUPERO_") + n, 3, 7),
              Data(QStringLiteral("DATA_D_") + n)});
    }
    for (int i = 1; i <= 2; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        Riga(QStringLiteral("% Massimo Scoperto"),
             {Numero(QStringLiteral("MAXS_") + n, 3, 7), Numero(QStringLiteral("MAX_SS_") + n, 3, 7),
              Data(QStringLiteral("DATA_S_") + n)});
    }
    // Marked on the second halves, because that is where Uscita_campo looks the account up: by
    // then both halves can be read. Leaving a first half does no lookup of its own.
    Sempre_controllato(m_ssss);
    Sempre_controllato(m_ssss_cas);
}

// Looks a two-character kind up in TIPOOPER and shows its DESC_OPER in the label. Uscita_campo
// takes the result as "found" and tests for an empty code separately.
bool TFM_GESBAN::Operazione(QLineEdit *codice, ui::DescLabel *etichetta, bool apri_lista)
{
    return Descrizione_laterale(QStringLiteral("TIPOOPER"), codice, 2, QStringLiteral("DESC_OPER"), etichetta,
                                apri_lista, QStringLiteral("Tipo operazione"), kOperazioni);
}

// The list flag is false in these calls, so browsing from bank to bank fills the labels without a
// list popping up for a code that is missing.
void TFM_GESBAN::Dopo_caricamento()
{
    for (auto &[codice, etichetta] : m_operazioni)
        Operazione(codice, etichetta, false);
    Conto_laterale(m_mmcc, m_ssss, m_conto, false, true);
    Conto_laterale(m_mmcc_cas, m_ssss_cas, m_conto_cas, false, true);
}

// Each account is looked up with its list allowed. For a kind, a code that is found and not blank
// ends the matter; a code of blanks trims to nothing and opens the list even if the lookup
// succeeds.
void TFM_GESBAN::Uscita_campo(QWidget *w)
{
    if (w == m_ssss) {
        Conto_banca(false);
        return;
    }
    if (w == m_ssss_cas) {
        Conto_laterale(m_mmcc_cas, m_ssss_cas, m_conto_cas, true, true);
        return;
    }
    // A kind not found, an emptied one too, opens the list.
    for (auto &[codice, etichetta] : m_operazioni)
        if (w == codice && !(Operazione(codice, etichetta, false) && !codice->text().trimmed().isEmpty()))
            Lista_laterale(QStringLiteral("TIPOOPER"), codice, QStringLiteral("TIPO_OPER"), QStringLiteral("DESC_OPER"),
                           etichetta, QStringLiteral("Tipo operazione"), kOperazioni);
}

// The bank's own account, checked on leaving its sub-account or chosen from
// the list: the account's description fills a blank bank name (any name of a
// new bank); a list left without a choice empties a new bank's name too.
void TFM_GESBAN::Conto_banca(bool lista)
{
    // True for a new bank whatever its name holds. If the chosen account is described as B, a new
    // bank named A becomes B, while a stored bank named A stays A and a stored one with a blank
    // name becomes B.
    const bool vuota = m_banca->text().trimmed().isEmpty() || !Record_caricato;
    const bool scelto =
        lista ? Lista_conti(m_mmcc, m_ssss, m_conto, true) : Conto_laterale(m_mmcc, m_ssss, m_conto, true, true);
    // An account without a description leaves the name alone. The name is cleared only if both
    // halves are empty as well: a lookup that fails with 12 and 34 still in the edits does not
    // touch it.
    if (scelto && vuota && !m_conto->text().isEmpty())
        m_banca->setText(m_conto->text());
    else if (!scelto && !Record_caricato && m_mmcc->text().isEmpty() && m_ssss->text().isEmpty())
        m_banca->clear();
}

// Enter on the last field of a page goes back to the page's first one.
bool TFM_GESBAN::Tasto(QWidget *w, QKeyEvent *e)
{
    // The Enter of the numeric pad carries the keypad modifier, so that one is masked out; with
    // Shift, Ctrl or Alt held the key is not handled here.
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || (e->modifiers() & ~Qt::KeypadModifier))
        return false;
    // The names tested are those of the last rows built by the loops, eight expenses and two
    // overdraft rows. If a loop's count changes, the name here has to follow, or Enter no longer
    // wraps.
    const QString n = w->objectName();
    QWidget *primo = nullptr;
    if (n == QLatin1String("ED_CDS_08"))
        primo = Codice();
    else if (n == QLatin1String("ME_DATA_S_02"))
        primo = findChild<QWidget *>(QStringLiteral("AE_CREDITO_01"));
    // Also covers a first field that findChild does not find: the key is then left unhandled
    // instead of using a null pointer.
    if (!primo)
        return false;
    primo->setFocus(Qt::TabFocusReason);
    return true;
}

// "Altri dati" in front keeps the focus on its first field.
QWidget *TFM_GESBAN::Fuoco_caricamento() const
{
    // Index 1 stands for the second page added by the constructor; a page put in before it would
    // shift the index.
    if (Pagine_widget()->currentIndex() == 1)
        return findChild<QWidget *>(QStringLiteral("AE_CREDITO_01"));
    return Codice();
}

// The inherited checks come first, then the name, then the account. The first one that fails shows
// its message, moves the focus to the field and stops the save.
bool TFM_GESBAN::Controlli_salvataggio(bool nuovo)
{
    if (!TFM_ANAGRAFICA::Controlli_salvataggio(nuovo))
        return false;
    if (m_banca->text().trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la descrizione della banca"));
        m_banca->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // toInt gives 0 for an empty or non-numeric text, so a blank half and a typed 0 are refused
    // alike: 12 with a blank second half does not pass. The focus goes to the first half in either
    // case.
    if (m_mmcc->text().trimmed().toInt() == 0 || m_ssss->text().trimmed().toInt() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il codice contabile della banca"));
        m_mmcc->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

} // namespace vorn

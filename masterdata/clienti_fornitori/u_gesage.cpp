/*
 * Builds the agents' form on the shared record-form base: a descriptor names the table, the
 * messages and the list columns, and the constructor lays out two pages of fields bound to column
 * names. The overrides then steer it: after a load the account's description is looked up again,
 * on leaving the sub-account the pair is checked against the chart, and Enter and the focus are
 * handled so that each page turns back on itself. The rate editors sit in one vector, filled in
 * band order by the constructor, and the focus code needs it filled.
 */
#include "masterdata/clienti_fornitori/u_gesage.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace vorn {

TFM_GESAGE *FM_GESAGE = nullptr;

QString Password_agente(Tabella &agenti)
{
    return Leggi_password_salvata(agenti.GetTrimString("PSWAGE"), Forma_password::Chiaro);
}

namespace {

Descrizione_scheda Descrizione_agenti()
{
    Descrizione_scheda d;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire il nominativo");
    d.nome_ricerca = QStringLiteral("BTR_AGENTE");
    d.nome_form = QStringLiteral("FM_GESAGE");
    d.titolo = QStringLiteral(" Gestione Agenti");
    d.tabella = QStringLiteral("AGENTI");
    d.altre_tabelle = {QStringLiteral("PIACON")};
    d.tipo = Tipo_codice::Numero_record;
    d.lista_in_inserimento = true;
    d.opzioni = QStringLiteral("EFKMRS");
    d.segno_persistente = true;
    d.bloccato = QStringLiteral(" Agente bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Agenti vuoto.");
    d.elimina = QStringLiteral("ATTENZIONE ! Eliminazione Agente. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Agenti ");
    d.titolo_lista = QStringLiteral("Agente");
    // RECORD carries no order and no search key, because an agent's code is the record's own
    // number; the name is tied to order 1 and to its upper-case key.
    d.lista = {{QStringLiteral("RECORD"), QStringLiteral("Codice"), 70, -1, {}},
               {QStringLiteral("NOMINATIVO"), QStringLiteral("Nominativo"), 500, 1, QStringLiteral("UPPER(\"°\")")}};
    return d;
}

} // namespace

TFM_GESAGE::TFM_GESAGE(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_agenti())
{
    Pagina(QStringLiteral("dati agente"), QStringLiteral("dxTS_AG"));
    QLineEdit *nome = Testo(QStringLiteral("NOMINATIVO"), 30);
    auto *codice = Codice_numerico(QStringLiteral("AE_CODICE"), 4);
    Imposta_codice(codice, nome);
    Riga(QStringLiteral("Agente"), {nome, BTR_CODICE});
    Riga(QStringLiteral("Codice"), {codice});
    Riga(QStringLiteral("Indirizzo"), {Testo(QStringLiteral("INDIRIZZO"), 30)});
    Riga(QStringLiteral("Cap"), {Testo(QStringLiteral("CAP"), 5)});
    Riga(QStringLiteral("Località"), {Testo(QStringLiteral("LOCALITA"), 30)});
    Riga(QStringLiteral("Provincia"), {Testo(QStringLiteral("PROVINCIA"), 2)});
    AE_MMCC = Intero(QStringLiteral("MMCC"), 4);
    AE_SSSS = Intero(QStringLiteral("SSSS"), 4);
    LB_D_MCSS = Etichetta(QStringLiteral("MCSS"));
    Riga(QStringLiteral("MMCC-SSSS"),
         {AE_MMCC, AE_SSSS,
          Pulsante_ricerca(
              QStringLiteral("BTR_MCSS"), QStringLiteral("Ricerca il conto"),
              [this] { Lista_conti(AE_MMCC, AE_SSSS, LB_D_MCSS, false, QStringLiteral("Piano dei Conti")); }),
          LB_D_MCSS});
    Riga(QStringLiteral("Partita Iva"), {Testo(QStringLiteral("COD_PAR_IV"), 11, true)});
    Riga(QStringLiteral("Codice Fiscale"), {Testo(QStringLiteral("COD_FISCAL"), 16, true)});
    Riga(QStringLiteral("Telefono"), {Testo(QStringLiteral("TELEFONO"), 15)});
    Riga(QStringLiteral("Fax"), {Testo(QStringLiteral("TELEFAX"), 15)});
    Riga(QStringLiteral("Fascia provvigioni"), {Testo(QStringLiteral("FASCEPR"), 3, true)});
    Riga(QStringLiteral("Cellulare"), {Testo(QStringLiteral("CELLULARE"), 25)});
    Riga(QStringLiteral("E-Mail"), {Testo(QStringLiteral("EMAIL"), 60, false, true)});
    Riga(QStringLiteral("Note"), {Testo(QStringLiteral("NOTE1"), 100)});
    Riga(QString(), {Testo(QStringLiteral("NOTE2"), 100)});
    ED_PSWAGE = Password(QStringLiteral("PSWAGE"), 8);
    Riga(QStringLiteral("Password"), {ED_PSWAGE});
    Riga(QStringLiteral("ATTIVO"), {Elenco(QStringLiteral("ATTIVO"), {QStringLiteral("si"), QStringLiteral("no")})});
    Pagina(QStringLiteral("scaglione % provvigioni"), QStringLiteral("dxTS_PP"));
    Riga(QStringLiteral("% PROVVIGIONE PER N° SCAGLIONE"), {});
    // The column number is padded to two digits and the caption is not: i = 7 binds PROV07 beside
    // "n° 7". The editors enter the vector in this order, so front() is the first band and back()
    // the twentieth, which Tasto and Fuoco_caricamento rely on.
    for (int i = 1; i <= 20; ++i) {
        QWidget *e = Numero(QStringLiteral("PROV%1").arg(i, 2, 10, QLatin1Char('0')), 2, 5);
        m_provvigioni.push_back(e);
        Riga(QStringLiteral("n° %1").arg(i), {e});
    }
    Sottoconto_controllato(AE_SSSS, AE_MMCC);
}

void TFM_GESAGE::Dopo_caricamento()
{
    // The record holds just the two account numbers, so the label is filled by a lookup. Its
    // result is ignored: an account missing from the chart opens no list after a load, as it does
    // when the sub-account is left.
    Conto_laterale(AE_MMCC, AE_SSSS, LB_D_MCSS, false, false);
}

void TFM_GESAGE::Uscita_campo(QWidget *w)
{
    // Not in the chart: the list of the button.
    if (w == AE_SSSS && !Conto_laterale(AE_MMCC, AE_SSSS, LB_D_MCSS, false, false))
        Lista_conti(AE_MMCC, AE_SSSS, LB_D_MCSS, false, QStringLiteral("Piano dei Conti"));
}

bool TFM_GESAGE::Tasto(QWidget *w, QKeyEvent *e)
{
    // The keypad flag is masked out because Qt sets it for the numeric pad's Enter; with Shift,
    // Ctrl or Alt the key is not handled here.
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || (e->modifiers() & ~Qt::KeypadModifier))
        return false;
    // The last field of each page goes back to its first one.
    if (w->objectName() == QLatin1String("CB_ATTIVO")) {
        Primo_campo()->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (w == m_provvigioni.back()) {
        m_provvigioni.front()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// The commission page keeps the focus on its first rate.
QWidget *TFM_GESAGE::Fuoco_caricamento() const
{
    // Index 1 is the commission page because it is the second one the constructor creates; a page
    // added before it would need this number changed.
    if (Pagine_widget()->currentIndex() == 1)
        return m_provvigioni.front();
    return Primo_campo();
}

} // namespace vorn

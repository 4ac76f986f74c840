/*
 * Supports batch jobs over the articles or vehicle models picked in a selection panel. The
 * constructor builds the page and the panel, formShow opens the tables, and a job then takes its
 * records either from Scorri, which walks the table and calls the job back, or from
 * Record_selezionati, which gets record numbers by SQL. Both read the panel's values at the moment
 * of the call. Record_lavoro wraps the SQL way and resets the form when there is nothing to work
 * on, so its caller has only to return.
 */
#include "batch/lavoro_articoli.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorn {

Lavoro_articoli::Lavoro_articoli(QWidget *owner, const Impostazioni &imp, Selezione_articoli::Impostazioni pannello)
    : Lavoro_base(owner, imp), m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_tabella(std::make_unique<Tabella>(pannello.mezzi ? QStringLiteral("MEZZI") : QStringLiteral("ARTICOLI"))),
      m_fornitori(std::make_unique<Tabella>(QStringLiteral("FORNITOR")))
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("dxTS_DATI"));
    m_campi = new QFormLayout(pagina);
    Corpo()->addWidget(pagina);
    Corpo()->addStretch();
    // m_campi must be set by now, because the panel adds its rows through Riga. The panel is given
    // references to the two tables; declared after them in the class, it is destroyed before them.
    m_pannello = std::make_unique<Selezione_articoli>(
        pagina, *m_tabella, *m_fornitori, pannello,
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
}

// Defined here and not in the header, where Tabella is only declared: unique_ptr needs the
// complete type to delete it.
Lavoro_articoli::~Lavoro_articoli() = default;

QComboBox *Lavoro_articoli::Lista_riga(QWidget *pagina, const QString &nome, const QStringList &voci)
{
    auto *c = new ui::ComboBox(pagina, nome);
    c->addItems(voci);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

ui::AlignEdit *Lavoro_articoli::Numero_riga(QWidget *pagina, const QString &nome, int decimali, int lunghezza)
{
    auto *e = new ui::AlignEdit(pagina, nome);
    e->setNumDec(decimali);
    e->setMaxLength(lunghezza);
    e->setNegativo(true);
    return e;
}

void Lavoro_articoli::Riga(const QString &titolo, std::initializer_list<QWidget *> controlli)
{
    auto *h = new QHBoxLayout();
    for (QWidget *c : controlli)
        h->addWidget(c);
    h->addStretch();
    m_campi->addRow(titolo, h);
}

bool Lavoro_articoli::formShow()
{
    // Tabelle is virtual, so it is asked at show: called from the constructor it would not reach
    // the derived form's override.
    std::vector<Tabella *> tabelle{m_tabella.get(), m_fornitori.get()};
    for (Tabella *t : Tabelle())
        tabelle.push_back(t);
    if (!Apri_archivi(false, tabelle, {}, *m_catalogo, true))
        return false;
    return Lavoro_base::formShow();
}

void Lavoro_articoli::Azzera_variabili()
{
    // The focus moved by the reset checks nothing.
    const bool prima = m_azzeramento;
    m_azzeramento = true;
    Lavoro_base::Azzera_variabili();
    if (m_tabella->IsOpen()) {
        m_tabella->Unlock(0);
        m_pannello->Azzera();
    }
    m_pannello->CB_TIPOORD->setFocus();
    m_azzeramento = prima;
}

void Lavoro_articoli::enterEdit(QWidget *w)
{
    Entrata_campo(w);
}

void Lavoro_articoli::exitEdit(QWidget *w)
{
    const bool cambiato = Uscita_cambiata(w);
    if (!qobject_cast<QLineEdit *>(w) || m_azzeramento)
        return;
    // The panel goes first; Uscita_campo gets only the fields for which the panel answers false,
    // changed or not.
    if (!m_pannello->Uscita(w, cambiato))
        Uscita_campo(w, cambiato);
}

int Lavoro_articoli::Scorri(const std::function<bool(Tabella &)> &lavoro, const QString &titolo, const QString &stato,
                            bool *lasciato)
{
    Operazione_lunga op(Barra(), titolo.isEmpty() ? windowTitle() : titolo);
    bool abbandonato = false;
    const QString testo = stato.isEmpty() ? QStringLiteral(" Elaborazione in corso ... Codice ") : stato;
    // Runs with each key: it updates the status text and asks about an abandon, and false ends the
    // walk. An abandon after 5 records gives -1 and not 5, with lasciato true; a stop by lavoro
    // leaves lasciato false.
    const int n = Scorri_articoli(*m_tabella, m_pannello->Valori(), lavoro, [&](const QString &k) {
        op.mostra(testo + k);
        abbandonato = op.abbandonato();
        return !abbandonato;
    });
    if (lasciato)
        *lasciato = abbandonato;
    return abbandonato ? -1 : n;
}

bool Lavoro_articoli::Record_selezionati(std::vector<uint32_t> &record, QString &errore,
                                         const std::function<void(Condizioni_sql &)> &proprie, bool codice_maiuscolo,
                                         QString *istruzione)
{
    const Valori_selezione_articoli v = m_pannello->Valori();
    Parametri_sql p;
    Condizioni_sql c(p);
    const bool codice = codice_maiuscolo && v.campo == u"CODICE";
    Condizioni_articoli(c, v, QStringLiteral("A"), codice ? QStringLiteral("UPPER(A.CODICE)") : QString());
    if (proprie)
        proprie(c);
    // The sort key: ordine 2 gives UPPER(A.[DESC]), in brackets because DESC is an SQL keyword;
    // otherwise the field in campo is used, with CODICE in upper case on request. ORDER BY 2
    // points at this column, so it must stay second in the SELECT.
    const QString chiave = v.ordine == 2 ? QStringLiteral("UPPER(A.[DESC])")
                           : codice      ? QStringLiteral("UPPER(A.CODICE)")
                                         : QStringLiteral("A.") + v.campo;
    const QString sql = QStringLiteral("SELECT DISTINCT A.ROWID AS PUNTAART, ") + chiave +
                        QStringLiteral(" AS CHIAVE FROM ") + m_tabella->Nome() + QStringLiteral(" A ") + c.Where() +
                        QStringLiteral(" ORDER BY 2");
    // Handed out before connecting, so the caller can show the statement when the connection or
    // the query fails.
    if (istruzione)
        *istruzione = sql;
    SqlConnection conn;
    Prepara_connessione_archivi(conn);
    SqlRowSet righe;
    record.clear();
    if (!conn.connect() || !conn.open(sql, righe, p.Valori())) {
        errore = conn.lastError();
        return false;
    }
    for (bool ok = righe.first(); ok && !righe.eof(); ok = righe.next()) {
        const int r = Record_da_rowid(righe.getString("PUNTAART"));
        if (r > 0)
            record.push_back(uint32_t(r));
    }
    return true;
}

// On false, record is empty in both cases: cleared before the failed connection or statement, or
// filled with nothing. The message is shown before the reset, which also clears the user's
// selection.
bool Lavoro_articoli::Record_lavoro(std::vector<uint32_t> &record, Errore_sql errore,
                                    const std::function<void(Condizioni_sql &)> &proprie)
{
    QString testo, istruzione;
    if (!Record_selezionati(record, testo, proprie, false, &istruzione)) {
        Mostra_messaggio(Messaggio_sql(errore, testo, istruzione));
        Azzera_variabili();
        return false;
    }
    if (record.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return false;
    }
    return true;
}

void Lavoro_articoli::Condizioni(Condizioni_sql &c, const QString &alias) const
{
    Condizioni_articoli(c, m_pannello->Valori(), alias);
}

} // namespace vorn

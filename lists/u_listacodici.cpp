#include "lists/u_listacodici.h"

#include "lib/archivi.h"
#include "lib/conti.h"
#include "lib/liste.h"
#include "lib/messaggi.h"
#include "lists/colonne_liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/grid.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn {

TFM_LISTACODICI *FM_LISTACODICI = nullptr;

namespace {

ui::GridColumn numero(ui::GridColumn c)
{
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    c.getText = [](const QVariant &v) { return QString::number(v.toInt()); };
    return c;
}

QToolButton *pulsante(QWidget *parent, const char *nome, const char *testo)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(testo));
    b->setCheckable(true);
    return b;
}

} // namespace

TFM_LISTACODICI::TFM_LISTACODICI(QWidget *owner, Parametri_lista_codici &p)
    : Lista_base(owner, {QStringLiteral("TFM_LISTACODICI"), p.titolo, QStringLiteral("_DBCODICI.INI"),
                         QStringLiteral("Seleziona il codice ed esce"),
                         QStringLiteral(" [Invio] Conferma - [Esc] Abbandona - [CTRL+S] Filtro su campi carattere")}),
      m_p(p), m_corrente(p.corrente)
{
    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("PN_TABELLE"));
    auto *h = new QHBoxLayout(barra);
    h->setContentsMargins(2, 2, 2, 2);
    JCB_CLIENTI = pulsante(barra, "JCB_CLIENTI", "Clienti");
    JCB_FORNITORI = pulsante(barra, "JCB_FORNITORI", "Fornitori");
    JCB_PCONTI = pulsante(barra, "JCB_PCONTI", "Piano dei Conti");
    for (QToolButton *b : {JCB_CLIENTI, JCB_FORNITORI, JCB_PCONTI})
        h->addWidget(b);
    h->addStretch(1);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, barra);
    JCB_CLIENTI->setVisible(p.pulsante_clienti);
    JCB_FORNITORI->setVisible(p.pulsante_fornitori);
    JCB_PCONTI->setVisible(p.pulsante_piano);
    QObject::connect(JCB_CLIENTI, &QToolButton::clicked, this, [this] { Cambia_tabella(m_p.clienti); });
    QObject::connect(JCB_FORNITORI, &QToolButton::clicked, this, [this] { Cambia_tabella(m_p.fornitori); });
    QObject::connect(JCB_PCONTI, &QToolButton::clicked, this, [this] { Cambia_tabella(m_p.piacon); });
    resize(800, 600);
    Imposta_filtri();
    Aggiorna_pulsanti();
}

void TFM_LISTACODICI::Aggiorna_pulsanti()
{
    JCB_CLIENTI->setChecked(m_corrente == m_p.clienti);
    JCB_FORNITORI->setChecked(m_corrente == m_p.fornitori);
    JCB_PCONTI->setChecked(m_corrente == m_p.piacon);
}

void TFM_LISTACODICI::Imposta_filtri()
{
    const bool ristretta = m_corrente == m_p.piacon && m_p.modo == -1;
    Filtro_seek = ristretta ? m_p.condizione_xbase : QString();
    Filtro_sql = ristretta ? m_p.condizione_sql : QString();
}

std::vector<ui::GridColumn> TFM_LISTACODICI::Colonne() const
{
    std::vector<ui::GridColumn> c;
    if (m_corrente == m_p.piacon) {
        c.push_back(numero(Colonna_lista("PC_MMCC", "MMCC", 50, 1, "01+STR(°,4)")));
        c.push_back(numero(Colonna_lista("PC_SSSS", "SSSS", 50, 1, "01+STR([DBG_LISPC_MMCC],4)+STR(°,4)")));
        c.push_back(Colonna_lista("PC_DESCRIZ", "Descrizione Codice", 400, 1, "02+UPPER(\"°\")"));
        c.back().canHide = false;
        return c;
    }
    const bool clienti = m_corrente == m_p.clienti;
    c.push_back(Colonna_lista("RAG_SOC", clienti ? "Ragione Sociale Cliente" : "Ragione Sociale Fornitore", 230, 1,
                              "02+UPPER(\"°\")"));
    c.back().canHide = false;
    c.push_back(numero(Colonna_lista("MMCC", "", 44, 1, "01+STR(°,4)")));
    c.push_back(numero(Colonna_lista("SSSS", "", 50, 1, "01+STR([DBG_LISMMCC],4)+STR(°,4)")));
    c.push_back(Colonna_lista("COD_PARTIV", "P.IVA", 120, 1, "03+UPPER(\"°\")"));
    c.push_back(Colonna_lista("COD_FISCAL", "CODICE FISCALE", 120, 1, "03+UPPER(\"°\")"));
    c.push_back(Colonna_lista("LOCALITA", "Località", 200));
    c.push_back(Colonna_lista("INDIRIZZO", "Indirizzo", 200));
    if (clienti) {
        c.push_back(Colonna_lista("RESPONSABI", "Responsabile", 100));
        c.push_back(Colonna_lista("TELUFF", "Tel. Ufficio", 100));
        c.push_back(Colonna_lista("CELLULARE", "Telefonino", 100));
        c.push_back(Colonna_lista("TELEFAX", "Fax", 100));
        c.push_back(Colonna_lista("TELEFONO", "Tel. Casa", 100));
    } else {
        c.push_back(Colonna_lista("TELEFONO", "Telefono", 100));
        c.push_back(Colonna_lista("CELLULARE", "Telefonino", 100));
        c.push_back(Colonna_lista("TELEFAX", "Fax", 100));
        c.push_back(Colonna_lista("RESPONSABI", "Responsabile", 100));
        c.push_back(Colonna_lista("TELRES", "Tel. Responsabile", 130));
        c.push_back(Colonna_lista("EMAIL", "Email", 150));
    }
    return c;
}

bool TFM_LISTACODICI::Accetta_record()
{
    Tabella &t = *Tabella_lista;
    const bool piano = &t == m_p.piacon;
    const int mmcc = t.GetInteger(piano ? "PC_MMCC" : "MMCC");
    const int ssss = t.GetInteger(piano ? "PC_SSSS" : "SSSS");
    const QString rifiuto = Rifiuto_codice_contabile(mmcc, ssss, piano ? m_p.modo : 0);
    if (rifiuto.isEmpty())
        return true;
    Mostra_messaggio(rifiuto);
    return false;
}

void TFM_LISTACODICI::Cambia_tabella(Tabella *tabella)
{
    // Only while the list grid is in use (no search result, box or chooser).
    if (!tabella || tabella == m_corrente || !DBG_LIS->isEnabled() || Risultato_visibile() || DBG_LIS->inputBox()) {
        Aggiorna_pulsanti();
        return;
    }
    try {
        m_corrente->SetSpeedMode(true);
        m_corrente = tabella;
        tabella->Refresh();
        tabella->SetSpeedMode(false);
        tabella->GoTop();
    } catch (const TableError &e) {
        Errore_tabella(*tabella, e);
    }
    Rec_scelto = 0;
    Aggiorna_pulsanti();
    Imposta_filtri();
    Imposta_tabella(*tabella);
    const int riga = Modello_lista()->reload();
    if (riga >= 0)
        DBG_LIS->setCurrentIndex(Modello_lista()->index(riga, 0));
    DBG_LIS->setFocus(Qt::OtherFocusReason);
}

int Mostra_lista_codici(Parametri_lista_codici &p)
{
    if (!p.corrente)
        return 0;
    ui::freeForm(FM_LISTACODICI);
    FM_LISTACODICI = new TFM_LISTACODICI(Proprietario_lista(), p);
    p.corrente->Go(p.record_iniziale);
    const int scelto = Esegui_lista(*FM_LISTACODICI, *p.corrente);
    p.corrente = FM_LISTACODICI->Corrente();
    ui::freeForm(FM_LISTACODICI);
    return scelto;
}

void Registra_lista_codici()
{
    Imposta_lista_codici_contabili(Mostra_lista_codici);
}

} // namespace vorn

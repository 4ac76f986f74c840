#include "batch/u_seartvca.h"

#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/ricodifica_articolo.h"
#include "platform/ui/controls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn {

TFM_SEARTVCA *FM_SEARTVCA = nullptr;

namespace {

const QString kTitolo_ricodifica = QStringLiteral(" Articoli ");

QString Nota_sostituzione()
{
    return QStringLiteral("\n\n\n--------------------\nNB\n"
                          "Per allineare i dati presenti nella scheda del codice da\n"
                          "sostituire con il nuovo codice assegnato è oggligatorio\n"
                          "effettuare le seguenti operazioni per entrambi i codici :\n\n\n"
                          "dal menù CODICI DI MAGAZZINO - ARTICOLI - SERVIZI eseguire\n\n"
                          "     - AZZERAMENTO PROGRESSIVI\n"
                          "     - AGGIORNAMENTO PROGRESSIVI\n\n\n"
                          "dal menù DOCUMENTI - ORDINI CLIENTI eseguire\n\n"
                          "     - RIPRISTINO IMPEGNATO ARTICOLI\n\n\n"
                          "dal menù DOCUMENTI - ORDINI FORNITORI eseguire\n\n"
                          "     - RIPRISTINO ORDINATO ARTICOLI\n"
                          "--------------------");
}

} // namespace

TFM_SEARTVCA::TFM_SEARTVCA(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SEARTVCA"),
                          .titolo = QStringLiteral(
                              " Articoli - Variazione codifica di un codice o sostituzione nei documenti")})
{
    for (const QString &n : Tabelle_ricodifica(Modo_ricodifica::Variazione))
        m_tabelle.push_back(std::make_unique<Tabella>(n));

    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("dxTS_DATI"));
    auto *campi = new QFormLayout(pagina);
    Corpo()->addWidget(pagina);
    Corpo()->addStretch();
    auto riga = [campi](QLabel *etichetta, std::initializer_list<QWidget *> controlli) {
        auto *h = new QHBoxLayout();
        for (QWidget *c : controlli)
            h->addWidget(c);
        h->addStretch();
        campi->addRow(etichetta, h);
    };

    CB_TIPO = new ui::ComboBox(pagina, QStringLiteral("CB_TIPO"));
    CB_TIPO->addItems({QStringLiteral("variazione della codifica di un codice"),
                       QStringLiteral("sostituzione di un codice nei documenti")});
    CB_TIPO->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QObject::connect(CB_TIPO, &QComboBox::currentIndexChanged, this, [this](int) { CB_TIPOChange(); });
    auto codice = [this, pagina](const char *edit, const char *bottone, const QString &didascalia, bool nuovo,
                                 ui::CodeEdit *&e, ui::LookupButton *&b) {
        e = new ui::CodeEdit(pagina, QString::fromLatin1(edit), 20);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(21, QLatin1Char('W'))));
        b = new ui::LookupButton(pagina, QString::fromLatin1(bottone));
        b->setToolTip(QStringLiteral("Ricerca ") + didascalia);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, [this, nuovo] { BTR_CODICEClick(nuovo); });
    };
    // The new code's button shows in substitution only.
    codice("ED_CODICEOLD", "BTR_CODICEINI", QStringLiteral("Codice da variare"), false, ED_CODICEOLD, BTR_CODICEINI);
    codice("ED_CODICENEW", "BTR_CODICENEW", QStringLiteral("Nuovo codice assegnato"), true, ED_CODICENEW,
           BTR_CODICENEW);
    LB_CODICENEW = new QLabel(QStringLiteral("Nuovo codice assegnato"), pagina);
    LB_CODICENEW->setObjectName(QStringLiteral("LB_CODICENEW"));
    LB_CODICENEW->setMinimumWidth(LB_CODICENEW->sizeHint().width());
    riga(new QLabel(QStringLiteral("Tipo operazione"), pagina), {CB_TIPO});
    riga(new QLabel(QStringLiteral("Codice da variare"), pagina), {ED_CODICEOLD, BTR_CODICEINI});
    riga(LB_CODICENEW, {ED_CODICENEW, BTR_CODICENEW});
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma"));

    std::vector<Tabella *> tabelle;
    for (auto &t : m_tabelle)
        tabelle.push_back(t.get());
    Imposta_tabelle(Apertura::Condivisa, tabelle, tabelle);
}

TFM_SEARTVCA::~TFM_SEARTVCA() = default;

Tabella &TFM_SEARTVCA::Tavola(const QString &nome)
{
    for (auto &t : m_tabelle)
        if (t->Nome() == nome)
            return *t;
    return *m_tabelle.front();
}

void TFM_SEARTVCA::Azzera_variabili()
{
    const bool prima = m_azzeramento;
    m_azzeramento = true;
    Lavoro_base::Azzera_variabili();
    m_vecchio.clear();
    m_nuovo.clear();
    for (auto &t : m_tabelle)
        if (t->IsOpen())
            t->Unlock(0);
    BTR_CODICENEW->hide();
    CB_TIPO->setCurrentIndex(0);
    CB_TIPOChange();
    CB_TIPO->setFocus();
    m_azzeramento = prima;
}

void TFM_SEARTVCA::CB_TIPOChange()
{
    const bool sostituzione = CB_TIPO->currentIndex() == 1;
    ED_CODICEOLD->clear();
    ED_CODICENEW->clear();
    m_vecchio.clear();
    m_nuovo.clear();
    LB_CODICENEW->setText(sostituzione ? QStringLiteral("Nuovo codice assegnato") : QStringLiteral("Nuova codifica"));
    BTR_CODICENEW->setVisible(sostituzione);
}

bool TFM_SEARTVCA::Trova(const QString &testo, QString &codice)
{
    Tabella &articoli = Tavola(QStringLiteral("ARTICOLI"));
    Articolo_cercato c{.testo = testo, .ordine = ART_CODICE, .articoli = &articoli, .altre_chiavi = false};
    const int r = Trova_articolo(c);
    if (r <= 0)
        return false;
    articoli.Go(uint32_t(r));
    codice = articoli.GetTrimString("CODICE").toUpper();
    return true;
}

void TFM_SEARTVCA::BTR_CODICEClick(bool nuovo)
{
    ui::CodeEdit *e = nuovo ? ED_CODICENEW : ED_CODICEOLD;
    QString &risolto = nuovo ? m_nuovo : m_vecchio;
    risolto.clear();
    Tabella &articoli = Tavola(QStringLiteral("ARTICOLI"));
    const int r = Apri_lista_articoli(articoli, {.codice = e->text().trimmed(), .mostra_sempre = true});
    if (r != 0) {
        articoli.Go(uint32_t(r < 0 ? -r : r));
        risolto = articoli.GetTrimString("CODICE").toUpper();
    }
    e->setText(risolto);
    e->setFocus();
}

void TFM_SEARTVCA::Risolvi(bool nuovo)
{
    ui::CodeEdit *e = nuovo ? ED_CODICENEW : ED_CODICEOLD;
    QString &risolto = nuovo ? m_nuovo : m_vecchio;
    risolto.clear();
    if (e->text().trimmed().isEmpty())
        return;
    QString codice;
    if (!Trova(e->text(), codice)) {
        BTR_CODICEClick(nuovo);
        return;
    }
    risolto = codice;
    e->setText(codice);
}

void TFM_SEARTVCA::enterEdit(QWidget *w)
{
    Entrata_campo(w);
}

void TFM_SEARTVCA::exitEdit(QWidget *w)
{
    if (!Uscita_cambiata(w) || m_azzeramento)
        return;
    if (w == ED_CODICEOLD)
        Risolvi(false);
    else if (w == ED_CODICENEW && CB_TIPO->currentIndex() == 1)
        Risolvi(true);
}

void TFM_SEARTVCA::Lavoro(int)
{
    auto ferma = [this](QWidget *w, const QString &testo) {
        Ferma_senza_azzeramento();
        Mostra_messaggio(testo);
        w->setFocus();
    };
    const bool sostituzione = CB_TIPO->currentIndex() == 1;
    const QString vecchio = ED_CODICEOLD->text().trimmed(), nuovo = ED_CODICENEW->text().trimmed().toUpper();
    if (vecchio.isEmpty())
        return ferma(ED_CODICEOLD, QStringLiteral("ATTENZIONE ! Selezionare il codice Articolo da variare"));
    if (m_vecchio.isEmpty() || vecchio != m_vecchio)
        return ferma(ED_CODICEOLD,
                     QStringLiteral("ATTENZIONE ! Selezionare il codice Articolo da variare in modo corretto."));
    if (nuovo.isEmpty())
        return ferma(ED_CODICENEW, QStringLiteral("ATTENZIONE ! Selezionare il codice Articolo da assegnare"));
    if (nuovo == vecchio)
        return ferma(ED_CODICENEW, QStringLiteral("ATTENZIONE ! Impossibile variare lo stesso codice."));
    QString trovato;
    if (sostituzione && (m_nuovo.isEmpty() || nuovo != m_nuovo))
        return ferma(ED_CODICENEW,
                     QStringLiteral("ATTENZIONE ! Selezionare il codice Articolo da assegnare in modo corretto."));
    const QString gia_presente =
        QStringLiteral("ATTENZIONE !\n\nNuova codifica già presente in Tabella.\n\nImpossibile proseguire.");
    if (!sostituzione && Trova(nuovo, trovato))
        return ferma(ED_CODICENEW, gia_presente);

    const QString domanda =
        QStringLiteral("ATTENZIONE !\n\n") +
        (sostituzione ? QStringLiteral("SOSTITUZIONE DI UN CODICE CON UN ALTRO GIA' ESISTENTE SOLO PER I DOCUMENTI")
                      : QStringLiteral("VARIAZIONE DELLA CODIFICA DI UN CODICE IN TUTTE LE TABELLE")) +
        QStringLiteral("\n\nCodice da variare : ") + vecchio +
        (sostituzione ? QStringLiteral("\nNuovo codice assegnato : ") + nuovo + Nota_sostituzione()
                      : QStringLiteral("\nNuova codifica : ") + nuovo) +
        QStringLiteral("\n\nConfermi ?");
    if (!Conferma(domanda, kTitolo_ricodifica)) {
        Ferma_senza_azzeramento();
        return;
    }

    // The tables of the mode, locked whole in the one lock order every job
    // takes, so two jobs never wait on each other.
    const Modo_ricodifica modo = sostituzione ? Modo_ricodifica::Sostituzione : Modo_ricodifica::Variazione;
    std::vector<Tabella *> tutte, bloccate;
    for (auto &t : m_tabelle)
        tutte.push_back(t.get());
    for (const QString &n : Tabelle_ricodifica(modo))
        bloccate.push_back(&Tavola(n));
    Imposta_tabelle(Apertura::Condivisa, tutte, bloccate);
    Barra()->mostra(QStringLiteral(" Verifica Lock Tabelle in corso. Attendere ..."));
    if (!Ok_Lock(true))
        return;
    const Esito_ricodifica e =
        Ricodifica_articolo({.modo = modo,
                             .vecchio = vecchio,
                             .nuovo = nuovo,
                             .tabella = [this](const QString &n) { return &Tavola(n); },
                             .titolo = kTitolo_ricodifica,
                             .stato_calcolo = QStringLiteral(" Elaborazione dati in corso. Attendere ..."),
                             .stato_scrittura = QStringLiteral(" Variazione dati in corso. Attendere ..."),
                             .domanda = QStringLiteral("Si vuole abbandonare ?")},
                            Barra());
    Ok_Lock(false);
    if (e.abbandonato)
        return;
    if (e.articolo_presente)
        return Mostra_messaggio(gia_presente);
    if (!e.occupate.isEmpty())
        return Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNuova codifica già presente nelle Tabelle :\n\n") +
                                e.occupate.join(QLatin1Char('\n')) + QStringLiteral("\n\nImpossibile proseguire."));
    if (e.errore) {
        if (!e.testo_errore.isEmpty())
            Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.testo_errore));
        return;
    }
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Operazione terminata."));
}

} // namespace vorn

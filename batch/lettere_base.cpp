#include "batch/lettere_base.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/posta/impostazioni_posta.h"
#include "lib/posta/posta.h"
#include "lib/provvigioni/scrittura_record.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/stampa/corpo_html.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"
#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/pannello_clienti.h"
#include "selezioni/selezione_partner.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorn {

namespace {

const char *const kIndirizzi[] = {"EMAIL", "EMAILEC", "EMAILFT", "EMAILPR"};
const char *const kCortesi[] = {"RESPONSABI", "CORTESEEC", "CORTESEFT", "CORTESEPR"};
const QStringList kTipi_email{QStringLiteral("email generale"), QStringLiteral("email per estratto conto"),
                              QStringLiteral("email per fatture"), QStringLiteral("email per pratiche")};

int indice_di(const char *const *elenco, int n, const QString &campo)
{
    for (int i = 0; i < n; ++i)
        if (campo == QLatin1String(elenco[i]))
            return i;
    return -1;
}

// The non-blank lines of a list box, trimmed.
QStringList righe(const QString &testo)
{
    QStringList out;
    for (const QString &r : testo.split(QLatin1Char('\n')))
        if (!r.trimmed().isEmpty())
            out << r.trimmed();
    return out;
}

} // namespace

struct Lettere_base::Impl
{
    Tabella lavoro, archivio, ditta{QStringLiteral("DITTA")}, agenti{QStringLiteral("AGENTI")},
        tab_iso{QStringLiteral("TAB_ISO")}, tab_reg{QStringLiteral("TAB_REG")}, tipostat{QStringLiteral("TIPOSTAT")},
        zone{QStringLiteral("ZONE")};
    std::unique_ptr<Selezione_partner> partner;
    std::unique_ptr<Selezione_agenti> agenti_kit;
    QStackedWidget *pagine = nullptr;
    QFormLayout *campi = nullptr;
    QString entrata;
    bool azzeramento = false, invio_attivo = false, griglia_attiva = false;
    // The confirm's state.
    Impostazioni_posta account;
    QString modello, corpo_html;
    QStringList immagini;
    Impl(const QString &tabella, const QString &file_lavoro)
        : lavoro(QFileInfo(file_lavoro).completeBaseName()), archivio(tabella)
    {
    }
};

Lettere_base::Lettere_base(QWidget *owner, const Descrittore &descr)
    : Lavoro_base(owner, {.nome = descr.nome, .titolo = descr.titolo, .pannelli = true}),
      d(std::make_unique<Impl>(descr.tabella, descr.file_lavoro)), m_d(descr)
{
    const bool clienti = m_d.tipo == Destinatari_lettera::Clienti;
    const bool agenti = m_d.tipo == Destinatari_lettera::Agenti;
    d->pagine = new QStackedWidget(this);
    d->pagine->setObjectName(QStringLiteral("PC_PAGINE"));
    Corpo()->addWidget(d->pagine, 1);
    LMDGB_INPUT = new QWidget(d->pagine);
    LMDGB_INPUT->setObjectName(QStringLiteral("LMDGB_INPUT"));
    d->campi = new QFormLayout(LMDGB_INPUT);
    d->pagine->addWidget(LMDGB_INPUT);
    const auto riga = [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); };
    if (agenti) {
        d->agenti_kit = std::make_unique<Selezione_agenti>(LMDGB_INPUT, d->agenti, riga, false, nullptr, false, true);
        Agenti = d->agenti_kit.get();
    } else {
        const QStringList filtri = clienti ? QStringList{QStringLiteral("ED_CODISO"),  QStringLiteral("ED_GRUPPO"),
                                                         QStringLiteral("AE_COD_AGE"), QStringLiteral("ED_STATUS"),
                                                         QStringLiteral("AE_COD_ZON"), QStringLiteral("ED_CATEGORIA"),
                                                         QStringLiteral("AE_COD_REG")}
                                           : QStringList{QStringLiteral("ED_CODISO")};
        d->partner = std::make_unique<Selezione_partner>(LMDGB_INPUT, this, m_d.tipo != Destinatari_lettera::Fornitori,
                                                         filtri, Costruttori_pannello(LMDGB_INPUT, riga), nullptr,
                                                         Aspetto_pannello(QStringLiteral("Tipo ordinamento")));
        Partner = d->partner.get();
    }
    const auto combo = [this](const char *nome, const QStringList &voci, int larghezza) {
        auto *c = new ui::ComboBox(LMDGB_INPUT, QString::fromLatin1(nome));
        c->addItems(voci);
        c->setMinimumWidth(larghezza);
        return c;
    };
    if (agenti) {
        CB_SELEZIONE = combo("CB_AGENTI",
                             {QStringLiteral("solo con email specificata Attivi"),
                              QStringLiteral("solo con email specificata Tutti"), QStringLiteral("tutti")},
                             280);
        Riga(QStringLiteral("Selezione agenti"), {CB_SELEZIONE});
    } else {
        CB_SELEZIONE =
            combo("CB_CLIENTI", {QStringLiteral("solo con email specificata"), QStringLiteral("tutti")}, 220);
        Riga(clienti ? QStringLiteral("Selezione clienti") : QStringLiteral("Selezione fornitori"), {CB_SELEZIONE});
    }
    if (clienti) {
        CB_EMAIL = combo("CB_EMAIL", kTipi_email, 220);
        Riga(QStringLiteral("Email primaria da"), {CB_EMAIL});
        CB_EMAILALTRA = combo("CB_EMAILALTRA", kTipi_email, 220);
        Riga(QStringLiteral("Email secondaria da"), {CB_EMAILALTRA});
    }
    if (m_d.tipo == Destinatari_lettera::Fornitori) {
        CB_TIPOEMA = combo("CB_TIPOEMA",
                           {QStringLiteral("Normale"), QStringLiteral("PEC"), QStringLiteral("Rappresentante")}, 180);
        Riga(QStringLiteral("Tipo Email"), {CB_TIPOEMA});
    }
    ED_OGGETTO = new QLineEdit(LMDGB_INPUT);
    ED_OGGETTO->setObjectName(QStringLiteral("ED_OGGETTO"));
    ED_OGGETTO->setMaxLength(100);
    ED_OGGETTO->setMinimumWidth(560);
    Riga(QStringLiteral("Oggetto messaggio"), {ED_OGGETTO});
    CB_CONFERMA = combo("CB_CONFERMA", {QStringLiteral("No"), QStringLiteral("Si")}, 70);
    Riga(QStringLiteral("Conferma di lettura"), {CB_CONFERMA});
    ED_CORPOHTM = new QLineEdit(LMDGB_INPUT);
    ED_CORPOHTM->setObjectName(QStringLiteral("ED_CORPOHTM"));
    ED_CORPOHTM->setMinimumWidth(520);
    BTR_CORPOHTM = new ui::LookupButton(LMDGB_INPUT, QStringLiteral("BTR_CORPOHTM"));
    BTR_CORPOHTM->setToolTip(QStringLiteral("Ricerca il file da cui generare il messaggio in html"));
    connect(BTR_CORPOHTM, &QToolButton::clicked, this, [this] { BTR_CORPOHTMClick(); });
    Riga(QStringLiteral("Messaggio htm"), {ED_CORPOHTM, BTR_CORPOHTM});
    RC_CORPOTXT = new ui::Memo(LMDGB_INPUT, QStringLiteral("RC_CORPOTXT"));
    RC_CORPOTXT->setMinimumSize(560, 90);
    Riga(QStringLiteral("Messaggio testo"), {RC_CORPOTXT});
    RC_ALLEGATI = new ui::Memo(LMDGB_INPUT, QStringLiteral("RC_ALLEGATI"));
    RC_ALLEGATI->setReadOnly(true);
    RC_ALLEGATI->setMinimumSize(520, 54);
    BTR_ALLEGATO = new ui::LookupButton(LMDGB_INPUT, QStringLiteral("BTR_ALLEGATO"));
    BTR_ALLEGATO->setToolTip(QStringLiteral("Inserisce / Elimina Allegato"));
    connect(BTR_ALLEGATO, &QToolButton::clicked, this, [this] { BTR_ALLEGATOClick(); });
    Riga(QStringLiteral("Allegati"), {RC_ALLEGATI, BTR_ALLEGATO});
    RC_DESTINATARI = new ui::Memo(this, QStringLiteral("RC_DESTINATARI"));
    RC_DESTINATARI->hide();

    Costruisci_griglia();
    TB_INVIO = new ui::ToolButton(QStringLiteral(" F10 - Invio Email"), this, QStringLiteral("TB_INVIO"));
    TB_INVIO->setToolTip(QStringLiteral("F10 - Invio Email"));
    Aggiungi_pulsante(TB_INVIO);
    connect(TB_INVIO, &QToolButton::clicked, this, [this] { TB_INVIOClick(); });

    std::vector<Tabella *> tabelle{&d->ditta};
    if (clienti)
        tabelle = {&d->agenti, &d->archivio, &d->ditta, &d->tab_iso, &d->tab_reg, &d->tipostat, &d->zone};
    else if (agenti)
        tabelle = {&d->agenti, &d->ditta};
    else
        tabelle = {&d->ditta, &d->archivio, &d->tab_iso};
    Imposta_tabelle(Apertura::Condivisa, tabelle);
    resize(900, 640);
}

Lettere_base::~Lettere_base()
{
    Griglia->attachTable(nullptr);
    if (d->lavoro.IsOpen())
        d->lavoro.Close();
}

Tabella &Lettere_base::Lavoro_email()
{
    return d->lavoro;
}

Tabella &Lettere_base::Archivio()
{
    return m_d.tipo == Destinatari_lettera::Agenti ? d->agenti : d->archivio;
}

bool Lettere_base::Griglia_in_vista() const
{
    return d->pagine->currentWidget() != LMDGB_INPUT;
}

void Lettere_base::Riga(const QString &titolo, std::initializer_list<QWidget *> controlli)
{
    auto *h = new QHBoxLayout();
    for (QWidget *c : controlli)
        h->addWidget(c);
    h->addStretch();
    d->campi->addRow(titolo, h);
}

void Lettere_base::Costruisci_griglia()
{
    const bool clienti = m_d.tipo == Destinatari_lettera::Clienti;
    const bool agenti = m_d.tipo == Destinatari_lettera::Agenti;
    auto *pagina = new QWidget(d->pagine);
    pagina->setObjectName(QStringLiteral("PN_GRIGLIA"));
    auto *v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    Griglia = new ui::WorkGrid(pagina, m_d.griglia);
    v->addWidget(Griglia);
    d->pagine->addWidget(pagina);
    const QString g = m_d.griglia;
    std::vector<ui::GridColumn> c;
    const auto col = [&c, &g](const char *campo, const QString &titolo, int banda, char tipo, int larghezza,
                              int campo_largo = 0) {
        ui::GridColumn x =
            Colonna_lista(g, campo, titolo.isNull() ? QString::fromLatin1(campo) : titolo, banda, tipo, larghezza);
        x.fieldWidth = campo_largo;
        c.push_back(x);
        return &c.back();
    };
    col("SELEZIONA", QStringLiteral("S"), 0, 'L', 30)->checkColumn = true;
    if (agenti)
        col("CODICE", QStringLiteral("Codice"), 0, 'N', 60, 6);
    else {
        col("MMCC", QString(), 0, 'N', 50, 4);
        col("SSSS", QString(), 0, 'N', 50, 4);
    }
    col("RAGIONE",
        clienti  ? QStringLiteral("Cliente")
        : agenti ? QStringLiteral("Agente")
                 : QStringLiteral("Fornitore"),
        0, 'C', 220, 30);
    col("EMAILSEL", clienti ? QStringLiteral("Email selezionata") : QStringLiteral("Email"), 0, 'C', 220, 60)
        ->readOnly = false;
    if (clienti)
        col("CORTESESEL", QStringLiteral("Alla c.a."), 0, 'C', 160, 30)->readOnly = false;
    col("OGGETTO", QStringLiteral("Oggetto"), 0, 'C', 220, 100)->readOnly = false;
    // The text in the memo window; the attachments through the cell's standing button.
    const auto messaggio = [&col] {
        ui::GridColumn *m = col("MESSAGGIO", QStringLiteral("Messaggio"), 0, 'M', 200);
        m->readOnly = false;
        m->memoPopup = true;
    };
    const auto allegati = [this, &col] {
        ui::GridColumn *a = col("ALLEGATI", QStringLiteral("Allegati"), 0, 'M', 200);
        a->readOnly = false;
        a->buttonOnly = true;
        a->buttonShown = true;
        a->onButton = [this] {
            Griglia->cancelEditor();
            Aggiungi_allegato(nullptr);
        };
    };
    if (agenti) {
        messaggio();
        allegati();
    } else {
        allegati();
        messaggio();
    }
    if (clienti) {
        const QString titoli[] = {QStringLiteral("Email"), QStringLiteral("Email per estratto conto"),
                                  QStringLiteral("Email per documenti"), QStringLiteral("Email per pratiche")};
        for (int i = 0; i < 4; ++i) {
            ui::GridColumn *e = col(kIndirizzi[i], titoli[i], 1, 'C', 200, 60);
            e->readOnly = false;
            e->color = QColor(240, 202, 166);
            col(kCortesi[i], QStringLiteral("Alla c.a."), 1, 'C', 160, 30)->readOnly = false;
        }
    }
    col("INVIATA", QString(), 0, 'L', 30)->visible = false;
    Griglia->setColumns(std::move(c));
    std::vector<ui::GridBand> bande{
        {QStringLiteral(" Per selezionare/diselezionare, premere Invio o Doppio Click del Mouse sulla colonna 'S'")}};
    if (clienti)
        bande.push_back({QStringLiteral("Email del Cliente")});
    Griglia->setBands(std::move(bande));
    Griglia->markField.clear();
    Griglia->removable = false;
    Griglia->appendRows = false;
    Griglia->canEdit = [this](uint32_t rec, const QString &f) {
        if (!d->lavoro.IsOpen() || rec == 0)
            return false;
        d->lavoro.Go(rec);
        if (d->lavoro.GetLogical("INVIATA"))
            return false;
        const int col = Griglia->columnByName(m_d.griglia + f);
        return col >= 0 && !Griglia->gridModel()->columns().at(size_t(col)).readOnly;
    };
    Griglia->validate = [this](uint32_t rec, const QString &f, QString &testo) { return Valida_cella(rec, f, testo); };
    Griglia->rowColor = [](const std::function<QVariant(const QString &)> &v) {
        return v(QStringLiteral("INVIATA")).toBool() ? QColor(192, 220, 192) : QColor();
    };
    Griglia->cellColor = [clienti](const QString &f, const std::function<QVariant(const QString &)> &v) {
        if (v(QStringLiteral("INVIATA")).toBool())
            return QColor(192, 220, 192);
        const bool indirizzo = f == u"EMAILSEL" || (clienti && indice_di(kIndirizzi, 4, f) >= 0);
        return indirizzo && !Controllo_email(v(f).toString().trimmed()) ? QColor(251, 213, 202) : QColor();
    };
    Griglia->onKeyDown = [this](QKeyEvent *e) { return Griglia_tasto(e); };
    Griglia->onRecordChanged = [this](uint32_t) { Stato_riga(); };
    connect(Griglia, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == Griglia->columnByName(m_d.griglia + QStringLiteral("SELEZIONA")))
            Seleziona_riga();
    });
    connect(Griglia->header(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (col == Griglia->columnByName(m_d.griglia + QStringLiteral("SELEZIONA")))
            Seleziona_tutti();
    });
    if (clienti) {
        MENUEMAIL = new QMenu(this);
        MENUEMAIL->setObjectName(QStringLiteral("MENUEMAIL"));
        for (int i = 1; i <= 4; ++i) {
            QAction *a = MENUEMAIL->addAction(QString());
            a->setObjectName(QStringLiteral("EMAIL_0") + QString::number(i));
            connect(a, &QAction::triggered, this, [this, i] { Scegli_email(i); });
        }
        Griglia->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(Griglia, &QWidget::customContextMenuRequested, this, [this] { Apri_menu_email(); });
    }
}

bool Lettere_base::formShow()
{
    const QString area = Sessione_corrente().Area_comune_2;
    Nuova_tabella_lavoro n = Tracciato_lavoro(area, m_d.file_lavoro, m_d.campi.data(), m_d.campi.size());
    if (d->lavoro.IsOpen())
        d->lavoro.Close();
    if (!Crea_tabella_lavoro(d->lavoro, n) || !Apri_tabella(d->lavoro, true))
        return false;
    if (!Lavoro_base::formShow()) {
        d->lavoro.Close();
        return false;
    }
    return true;
}

void Lettere_base::Mostra_griglia(bool griglia)
{
    d->pagine->setCurrentIndex(griglia ? 1 : 0);
    Mostra_pulsante(TB_CONF, !griglia);
    Mostra_pulsante(TB_INVIO, griglia);
    d->invio_attivo = griglia;
}

void Lettere_base::Azzera_variabili()
{
    const bool prima = d->azzeramento;
    d->azzeramento = true;
    if (Griglia->editorOpen())
        Griglia->cancelEditor();
    Griglia->attachTable(nullptr);
    const bool agenti = m_d.tipo == Destinatari_lettera::Agenti;
    const QString testo = RC_CORPOTXT->toPlainText(), allegati = RC_ALLEGATI->toPlainText();
    Lavoro_base::Azzera_variabili();
    Mostra_griglia(false);
    if (d->lavoro.IsOpen()) {
        try {
            d->lavoro.Zap();
        } catch (const TableError &) {
        }
    }
    // The agents' form keeps its letter and attachments.
    RC_CORPOTXT->setPlainText(agenti ? testo : QString());
    RC_ALLEGATI->setPlainText(agenti ? allegati : QString());
    RC_DESTINATARI->clear();
    Invio_interrotto = false;
    Tentativi_invio = 0;
    d->griglia_attiva = false;
    ProgressBar->setValue(0);
    ProgressBar->hide();
    if (Partner && Archivio().IsOpen()) {
        Archivio().Unlock(0);
        Partner->Azzera();
        Partner->CB_TIPOORD->setFocus();
    }
    if (Agenti && d->agenti.IsOpen()) {
        Agenti->Azzera();
        Agenti->ED_CODICEINI->setFocus();
    }
    d->azzeramento = prima;
}

void Lettere_base::enterEdit(QWidget *w)
{
    Entrata_campo(w);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        d->entrata = e->text();
}

void Lettere_base::exitEdit(QWidget *w)
{
    Uscita_cambiata(w);
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e || d->azzeramento)
        return;
    const bool cambiato = e->text() != d->entrata;
    if (Partner)
        Partner->Uscita(w, cambiato);
    else if (Agenti)
        Agenti->Uscita(w, cambiato);
}

bool Lettere_base::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The text box takes Enter as a line break.
    if (w == RC_CORPOTXT && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter))
        return false;
    // The grid and its cell editors have keys of their own; the form's two
    // F10 buttons share one key, which the grid answers itself.
    if (w == Griglia || Griglia->isAncestorOf(w))
        return (e->key() == Qt::Key_F10 || e->key() == Qt::Key_F4) && Griglia_tasto(e);
    return Lavoro_base::inputKeyDown(w, e);
}

void Lettere_base::Aggiungi_allegato(QPlainTextEdit *box)
{
    // From the grid: the row's list in the box, the row changed only when
    // a file was chosen.
    const bool riga = box == nullptr;
    uint32_t rec = 0;
    if (riga) {
        rec = Griglia->currentRecNo();
        if (rec == 0 || !d->lavoro.IsOpen())
            return;
        d->lavoro.Go(rec);
        if (d->lavoro.GetLogical("INVIATA"))
            return;
        box = RC_ALLEGATI;
        box->setPlainText(d->lavoro.GetMemo("ALLEGATI"));
    }
    const QString scelta =
        ui::fileDialogs().openFile(QStringLiteral("Allegati"), QString(), m_d.filtro_allegati, nullptr);
    if (scelta.isEmpty())
        return;
    // The path kept as chosen: lower-cased it would name no file on a
    // case-sensitive disk. A listed line holding it, in any case, goes.
    const QString percorso = scelta.trimmed();
    QStringList elenco = box->toPlainText().split(QLatin1Char('\n'));
    const qsizetype prima = elenco.size();
    elenco.erase(std::remove_if(elenco.begin(), elenco.end(),
                                [&](const QString &l) { return l.contains(percorso, Qt::CaseInsensitive); }),
                 elenco.end());
    if (elenco.size() == prima)
        elenco << percorso;
    elenco.removeAll(QString());
    box->setPlainText(elenco.join(QLatin1Char('\n')));
    if (riga) {
        d->lavoro.Go(rec);
        d->lavoro.ReplaceMemo("ALLEGATI", box->toPlainText().trimmed());
        d->lavoro.Commit();
        Griglia->reload();
    }
}

void Lettere_base::BTR_ALLEGATOClick()
{
    Aggiungi_allegato(RC_ALLEGATI);
}

void Lettere_base::BTR_CORPOHTMClick()
{
    const QString inizio = ED_CORPOHTM->text().trimmed();
    const QString scelta = ui::fileDialogs().openFile(QStringLiteral("Messaggio htm"), inizio,
                                                      QStringLiteral("File Htm Word (*.htm)"), nullptr);
    ED_CORPOHTM->setText(scelta.isEmpty() ? inizio : scelta);
    ED_CORPOHTM->setFocus();
}

void Lettere_base::Lavoro(int tag)
{
    // Each step decides itself when the page is cleared.
    Ferma_senza_azzeramento();
    if (tag == 1) {
        Invio();
        return;
    }
    if (Griglia_in_vista())
        return;
    if (Conferma_fasi())
        Selezione_destinatari();
}

bool Lettere_base::Conferma_fasi()
{
    const Sessione &s = Sessione_corrente();
    const bool pec = CB_TIPOEMA && CB_TIPOEMA->currentIndex() == 1;
    if (m_d.tipo == Destinatari_lettera::Fornitori)
        d->account = pec ? s.Posta_pec : s.Posta_smtp;
    else
        d->account = Leggi_impostazioni_posta(false);
    const Impostazioni_posta &a = d->account;
    const bool outlook = !a.Sessione.trimmed().isEmpty();
    if (!outlook && (a.Server.trimmed().isEmpty() || a.Email.trimmed().isEmpty() || a.Nome.trimmed().isEmpty())) {
        Mostra_messaggio(m_d.incompleto);
        return false;
    }
    if (s.Area_comune_2.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Area locale non inizializzata. Impossibile proseguire"));
        return false;
    }
    d->modello.clear();
    d->corpo_html.clear();
    d->immagini.clear();
    Corpo_da_file = false;
    for (const QString &f : righe(RC_ALLEGATI->toPlainText()))
        if (!QFileInfo(f).isFile()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Allegato/i inesistenti."));
            return false;
        }
    const Tipo_lettera &tipo = Tipo_lettera_di(m_d.tipo);
    if (!ED_CORPOHTM->text().trimmed().isEmpty()) {
        int n = 0;
        if (!Controllo_corpo_html(ED_CORPOHTM->text().trimmed(), d->corpo_html, n, d->immagini, Barra(),
                                  QStringLiteral("cid:"))) {
            ED_CORPOHTM->setFocus();
            return false;
        }
        Corpo_da_file = true;
    } else {
        Lettera_html l;
        if (!Carica_lettera_html(s.Area_modelli, tipo.modello, {}, l)) {
            if (l.file.isEmpty())
                Mostra_messaggio(Modello_lettera_mancante(tipo));
            return false;
        }
        if (const QString e = Verifica_modello_lettera(l.html, tipo); !e.isEmpty()) {
            Mostra_messaggio(e);
            return false;
        }
        d->modello = l.html;
        d->immagini = l.immagini;
    }
    if (pec)
        Una_per_destinatario = true;
    else
        Una_per_destinatario =
            Messaggio_pulsanti(m_d.testo_modo, QStringLiteral("Seleziona"), {m_d.una, m_d.tutti}) == 1;
    if (!Una_per_destinatario) {
        if (ED_OGGETTO->text().trimmed().isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Specificare l'Oggetto del messaggio."));
            ED_OGGETTO->setFocus();
            return false;
        }
        if (!Corpo_da_file && righe(RC_CORPOTXT->toPlainText()).isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Specificare il testo del messaggio."));
            RC_CORPOTXT->setFocus();
            return false;
        }
    }
    const auto vedi = [this](const char *campo, bool si) {
        const int c = Griglia->columnByName(m_d.griglia + QString::fromLatin1(campo));
        if (c >= 0)
            Griglia->setColumnVisible(c, si);
    };
    const bool testo = Una_per_destinatario && !Corpo_da_file;
    vedi("OGGETTO", Una_per_destinatario);
    vedi("ALLEGATI", Una_per_destinatario);
    vedi("MESSAGGIO", testo);
    for (const char *c : {"CORTESESEL", "CORTESEEC", "CORTESEFT", "CORTESEPR"})
        vedi(c, testo);
    if (outlook) {
        // No mail program is driven here: its account sends through the
        // account's own server, or shows each mail as a draft.
        if (a.Server.trimmed().isEmpty() && a.Tipo_invio != 1) {
            Mostra_messaggio(QStringLiteral(
                "ATTENZIONE !\n\nOUTLOOK non installato nel sistema.\n\nImpossibile inviare documenti."));
            return false;
        }
        if (a.Tipo_invio == 1)
            return true;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica collegamento al Server di Posta."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString errore =
        Verifica_server_posta(a, QStringLiteral("documenti"), 1, 100, QStringLiteral("il documento"));
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    if (!errore.isEmpty()) {
        Mostra_messaggio(errore);
        return false;
    }
    return true;
}

bool Lettere_base::Selezione_destinatari()
{
    const bool clienti = m_d.tipo == Destinatari_lettera::Clienti;
    const bool agenti = m_d.tipo == Destinatari_lettera::Agenti;
    const bool tutti = CB_SELEZIONE->currentIndex() == CB_SELEZIONE->count() - 1;
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione ") + m_d.plurale.toLower() + QStringLiteral(" in corso ..."));
    Parametri_sql p;
    Condizioni_sql c(p);
    const QString k = agenti ? QStringLiteral("A") : QStringLiteral("K");
    if (agenti) {
        // Both names always: an emptied end selects no agent.
        c.Intervallo_testi_chiuso(QStringLiteral("UPPER(A.NOMINATIVO)"), Agenti->Da(), Agenti->A(), true);
        if (CB_SELEZIONE->currentIndex() == 0)
            c.Fissa(QStringLiteral("A.ATTIVO<>1"));
    } else {
        Partner->Condizioni(c, k);
        if (clienti)
            if (const int agente = Partner->Filtro_numero("AE_COD_AGE"); agente != 0)
                c.Uguale_intero(k + QStringLiteral(".COD_AGE"), agente);
    }
    const QString ordine = agenti ? QStringLiteral("NOMINATIVO") : QStringLiteral("RAG_SOC");
    const QString sql = QStringLiteral("SELECT ") + k + QStringLiteral(".*, ") + k +
                        QStringLiteral(".ROWID AS PUNTA_") + QStringLiteral(" FROM ") +
                        Tabella_anno_sql(m_d.tabella, Sessione_corrente().Area_1) + u' ' + k + u' ' + c.Where() +
                        QStringLiteral(" ORDER BY UPPER(") + k + u'.' + ordine + u')';
    SqlConnection conn;
    conn.setReadOnly(true);
    SqlRowSet r;
    if (!Apri_sql(conn, sql, r, p.Valori(), Errore_sql::Esclusivo)) {
        Azzera_variabili();
        return false;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Elaborazione finale. Attendere ..."));
    Griglia->attachTable(nullptr);
    Tabella &w = d->lavoro;
    int righe_scritte = 0;
    const int primaria = CB_EMAIL ? CB_EMAIL->currentIndex() : 0,
              secondaria = CB_EMAILALTRA ? CB_EMAILALTRA->currentIndex() : 0;
    const char *campo_fornitore = !CB_TIPOEMA                       ? "EMAIL"
                                  : CB_TIPOEMA->currentIndex() == 1 ? "EMAILPEC"
                                  : CB_TIPOEMA->currentIndex() == 2 ? "RAP_EMA"
                                                                    : "EMAIL";
    const QString oggetto = ED_OGGETTO->text().trimmed(), allegati = RC_ALLEGATI->toPlainText(),
                  testo = RC_CORPOTXT->toPlainText();
    try {
        w.Zap();
        for (bool ok = r.first(); ok && !r.eof(); ok = r.next()) {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const auto campo = [&r](const char *f) { return r.getString(f).trimmed(); };
            SB_INFO->setPanelText(1, campo(agenti ? "NOMINATIVO" : "RAG_SOC"));
            QString email, cortese;
            if (clienti) {
                email = campo(kIndirizzi[primaria]).toLower();
                cortese = campo(kCortesi[primaria]);
                if (email.isEmpty()) {
                    email = campo(kIndirizzi[secondaria]).toLower();
                    cortese = campo(kCortesi[secondaria]);
                }
                if (email.isEmpty())
                    cortese.clear();
            } else {
                email = campo(agenti ? "EMAIL" : campo_fornitore).toLower();
            }
            if (!tutti && email.isEmpty())
                continue;
            w.AppendBlank();
            if (agenti)
                w.ReplaceDouble("CODICE", r.getDouble("CODICE"));
            else {
                w.ReplaceDouble("MMCC", r.getDouble("MMCC"));
                w.ReplaceDouble("SSSS", r.getDouble("SSSS"));
                w.ReplaceString("DE_AGG1", campo("DE_AGG1"));
            }
            w.ReplaceString("RAGIONE", campo(agenti ? "NOMINATIVO" : "RAG_SOC"));
            w.ReplaceString("EMAILSEL", email);
            w.ReplaceDouble("PUNTA", double(r.recordNumber("PUNTA_")));
            w.ReplaceLogical("SELEZIONA", Controllo_email(email));
            w.ReplaceString("OGGETTO", oggetto);
            w.ReplaceMemo("ALLEGATI", allegati);
            w.ReplaceMemo("MESSAGGIO", testo);
            w.ReplaceLogical("INVIATA", false);
            if (clienti) {
                for (int i = 0; i < 4; ++i) {
                    w.ReplaceString(kIndirizzi[i], campo(kIndirizzi[i]).toLower());
                    w.ReplaceString(kCortesi[i], campo(kCortesi[i]));
                }
                w.ReplaceString("CORTESESEL", cortese);
                w.ReplaceString("DE_AGG2", campo("DE_AGG2"));
            }
            w.Commit();
            ++righe_scritte;
        }
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromUtf8(e.what()));
        Azzera_variabili();
        return false;
    }
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    if (righe_scritte == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + m_d.plurale +
                         QStringLiteral(" inesistenti con le selezioni impostate"));
        Azzera_variabili();
        return false;
    }
    Mostra_griglia(true);
    Riattacca_griglia();
    return true;
}

void Lettere_base::Stato_riga()
{
    if (!d->griglia_attiva || !d->lavoro.IsOpen())
        return;
    const uint32_t rec = Griglia->currentRecNo();
    if (rec == 0)
        return;
    d->lavoro.Go(rec);
    SB_INFO->setPanelText(0, u' ' + d->lavoro.GetTrimString("RAGIONE"));
    SB_INFO->setPanelText(1, d->lavoro.GetLogical("INVIATA") ? QStringLiteral("EMAIL INVIATA") : QString());
}

bool Lettere_base::Griglia_tasto(QKeyEvent *e)
{
    const int col = Griglia->focusedColumn();
    const auto su = [this, col](const char *campo) {
        return col >= 0 && col == Griglia->columnByName(m_d.griglia + QString::fromLatin1(campo));
    };
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Griglia->editorOpen())
            return false;
        if (su("SELEZIONA")) {
            Seleziona_riga();
            return true;
        }
        if (su("EMAILSEL") && MENUEMAIL) {
            Apri_menu_email();
            return true;
        }
        return true;
    case Qt::Key_F4:
        Azzera_variabili();
        return true;
    case Qt::Key_F10:
        if (!Griglia->editorOpen())
            TB_INVIOClick();
        return true;
    case Qt::Key_Insert:
        return true;
    case Qt::Key_Up:
        return Griglia->rowCount() == 0;
    default:
        return false;
    }
}

void Lettere_base::Seleziona_riga()
{
    const uint32_t rec = Griglia->currentRecNo();
    if (rec == 0 || !d->lavoro.IsOpen())
        return;
    Tabella &w = d->lavoro;
    w.Go(rec);
    if (w.GetLogical("INVIATA"))
        return;
    if (w.GetLogical("SELEZIONA"))
        w.ReplaceLogical("SELEZIONA", false);
    else if (Controllo_email(w.GetTrimString("EMAILSEL")))
        w.ReplaceLogical("SELEZIONA", true);
    else {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Email errata o non specificata. Impossibile selezionare ") +
                         m_d.complemento + u'.');
        return;
    }
    w.Commit();
    const int riga = Griglia->currentIndex().row(), colonna = Griglia->focusedColumn();
    Griglia->reload();
    Griglia->goToRow(riga, colonna);
}

void Lettere_base::Seleziona_tutti()
{
    if (!d->lavoro.IsOpen() || !Griglia_in_vista())
        return;
    const bool segna = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), QStringLiteral(" Posta "),
                                          {QStringLiteral("Seleziona tutti (se E-mail corretta)"),
                                           QStringLiteral("Diseleziona tutti")}) == 1;
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    Griglia->attachTable(nullptr);
    d->griglia_attiva = false;
    Tabella &w = d->lavoro;
    for (w.GoTop(); !w.Eof(); w.Skip(1)) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (w.GetLogical("INVIATA"))
            continue;
        if (!segna)
            w.ReplaceLogical("SELEZIONA", false);
        else if (Controllo_email(w.GetTrimString("EMAILSEL")))
            w.ReplaceLogical("SELEZIONA", true);
        w.Commit();
    }
    Riattacca_griglia();
}

void Lettere_base::Riattacca_griglia()
{
    Tabella &w = d->lavoro;
    d->griglia_attiva = true;
    w.GoTop();
    Griglia->attachTable(&w);
    Griglia->goToRow(0);
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    Stato_riga();
    Griglia->setFocus();
}

void Lettere_base::Apri_menu_email()
{
    if (!MENUEMAIL || Griglia->editorOpen())
        return;
    const uint32_t rec = Griglia->currentRecNo();
    if (rec == 0)
        return;
    d->lavoro.Go(rec);
    QAction *primo = nullptr;
    const QList<QAction *> voci = MENUEMAIL->actions();
    for (int i = 0; i < 4; ++i) {
        QAction *a = voci.at(i);
        const QString e = d->lavoro.GetTrimString(kIndirizzi[i]);
        a->setVisible(!e.isEmpty());
        a->setText(e + QStringLiteral("  < alla c.a. ") + d->lavoro.GetTrimString(kCortesi[i]) + QStringLiteral(" >"));
        a->setToolTip(e);
        if (!e.isEmpty() && !primo)
            primo = a;
    }
    const QRect cella = Griglia->visualRect(Griglia->currentIndex());
    MENUEMAIL->popup(Griglia->viewport()->mapToGlobal(cella.bottomLeft()));
    if (primo)
        MENUEMAIL->setActiveAction(primo);
}

void Lettere_base::Scegli_email(int voce)
{
    const uint32_t rec = Griglia->currentRecNo();
    if (voce < 1 || voce > 4 || rec == 0 || !d->lavoro.IsOpen())
        return;
    Tabella &w = d->lavoro;
    w.Go(rec);
    if (w.GetLogical("INVIATA"))
        return;
    const QString e = w.GetTrimString(kIndirizzi[voce - 1]);
    if (!Controllo_email(e)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Email errata. Impossibile selezionarla."));
        return;
    }
    w.ReplaceString("EMAILSEL", e);
    w.ReplaceString("CORTESESEL", w.GetTrimString(kCortesi[voce - 1]));
    w.Commit();
    const int riga = Griglia->currentIndex().row(), colonna = Griglia->focusedColumn();
    Griglia->reload();
    Griglia->goToRow(riga, colonna);
}

bool Lettere_base::Valida_cella(uint32_t rec, const QString &f, QString &testo)
{
    if (!d->lavoro.IsOpen() || !Archivio().IsOpen())
        return false;
    testo = testo.trimmed();
    const bool clienti = m_d.tipo == Destinatari_lettera::Clienti;
    const bool agenti = m_d.tipo == Destinatari_lettera::Agenti;
    if (f == u"OGGETTO" || f == u"MESSAGGIO" || f == u"CORTESESEL")
        return true;
    if (f == u"ALLEGATI") {
        // Its editor only shows the list: the stored text stays.
        d->lavoro.Go(rec);
        testo = d->lavoro.GetMemo("ALLEGATI");
        return true;
    }
    if (f == u"EMAILSEL") {
        testo = testo.toLower();
        if (!agenti) {
            if (Controllo_email(testo))
                return true;
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Email errata o non specificata."));
            return false;
        }
        const QString rifiuto =
            QStringLiteral("ATTENZIONE ! Email errata, non specificata oppure Agente non modificabile.");
        if (!Controllo_email(testo)) {
            Mostra_messaggio(rifiuto);
            return false;
        }
        return Scrivi_archivio(rec, QStringLiteral("EMAIL"), testo, rifiuto);
    }
    if (!clienti)
        return false;
    if (indice_di(kIndirizzi, 4, f) >= 0) {
        testo = testo.toLower();
        const QString rifiuto =
            QStringLiteral("ATTENZIONE ! Email errata, non specificata oppure Cliente non modificabile.");
        if (!Controllo_email(testo)) {
            Mostra_messaggio(rifiuto);
            return false;
        }
        return Scrivi_archivio(rec, f, testo, rifiuto);
    }
    if (indice_di(kCortesi, 4, f) >= 0)
        return Scrivi_archivio(rec, f, testo, QStringLiteral("ATTENZIONE ! Cliente non modificabile."));
    return false;
}

bool Lettere_base::Scrivi_archivio(uint32_t rec, const QString &campo, const QString &valore, const QString &rifiuto)
{
    Tabella &w = d->lavoro;
    w.Go(rec);
    const bool agenti = m_d.tipo == Destinatari_lettera::Agenti;
    const uint32_t punta = uint32_t(std::max(0, w.GetInteger("PUNTA")));
    const int codice = agenti ? w.GetInteger("CODICE") : 0, mmcc = agenti ? 0 : w.GetInteger("MMCC"),
              ssss = agenti ? 0 : w.GetInteger("SSSS");
    if (punta == 0 || (agenti ? codice <= 0 : (mmcc <= 0 || ssss <= 0))) {
        Mostra_messaggio(rifiuto);
        return false;
    }
    const QByteArray nome = campo.toLatin1();
    // The master record is locked alone, read again and checked to be the
    // row's own before the one field is written.
    const Esito_scrittura e = Scrivi_record_bloccato(
        Archivio(), punta, m_d.titolo.trimmed(),
        [&](const Tabella &t) {
            return agenti ? t.GetInteger("CODICE") == codice
                          : t.GetInteger("MMCC") == mmcc && t.GetInteger("SSSS") == ssss;
        },
        [&](Tabella &t) { t.ReplaceString(nome.constData(), valore); });
    // A record that is not the row's, or whose lock the user gave up, is
    // refused with the column's message.
    if (e != Esito_scrittura::Scritto) {
        Mostra_messaggio(rifiuto);
        return false;
    }
    return true;
}

void Lettere_base::TB_INVIOClick()
{
    if (!d->invio_attivo)
        return;
    Esegui(1);
}

bool Lettere_base::Invia_email(const QString &allegati, const QString &destinatario, const QString &oggetto)
{
    const Impostazioni_posta &a = d->account;
    const bool pec = CB_TIPOEMA && CB_TIPOEMA->currentIndex() == 1;
    net::Messaggio_posta m;
    m.mittente = a.Email.trimmed();
    m.nome_mittente = a.Nome.trimmed();
    if (Una_per_destinatario)
        m.destinatari = {destinatario};
    else
        m.nascosti = righe(RC_DESTINATARI->toPlainText());
    m.oggetto = oggetto;
    if (CB_CONFERMA->currentIndex() == 1 && !pec)
        m.ricevuta = m.mittente;
    m.html = d->corpo_html;
    QDir cartella = QFileInfo(Corpo_da_file ? ED_CORPOHTM->text().trimmed() : QString()).dir();
    for (const QString &i : d->immagini)
        m.immagini << (QFileInfo(i).isAbsolute() || !Corpo_da_file ? i : cartella.filePath(i));
    for (const QString &f : righe(allegati))
        if (QFileInfo(f).isFile())
            m.allegati << f;
    ProgressBar->setValue(0);
    if (!a.Sessione.trimmed().isEmpty() && a.Tipo_invio == 1)
        return ui::desktop().composeMail((m.destinatari + m.nascosti).join(u','), m.oggetto, m.html, m.allegati);
    Invio_posta invio;
    // Seven attempts in all of a message the server never took.
    invio.tentativi = 7;
    invio.pausa_ms = Pausa_tentativi_ms;
    // Esc during the transfer asks under its own caption.
    Operazione_lunga trasferimento(Barra(), QStringLiteral(" Email "), false);
    trasferimento.domanda(QStringLiteral("Invio Email. Si vuole abbandonare ?"));
    invio.abbandona = [this, &trasferimento] {
        if (!Invio_interrotto && trasferimento.abbandonato())
            Invio_interrotto = true;
        return Invio_interrotto;
    };
    invio.avanzamento = [this](long long fatti, long long totale) {
        ProgressBar->setMaximum(int(std::max<long long>(1, totale / 1024)));
        ProgressBar->setValue(int(fatti / 1024));
    };
    QString errore;
    bool connessione_fallita = false;
    const net::SmtpResult esito = Invia_posta(a, m, invio, errore, &connessione_fallita);
    const bool ok = esito == net::SmtpResult::Ok;
    // Cut by the program's close: the run stops as if abandoned.
    if (esito == net::SmtpResult::Interrupted)
        Invio_interrotto = true;
    ProgressBar->setValue(0);
    // A server that could not be reached says nothing until the run asks.
    if (!ok && !Invio_interrotto && !connessione_fallita && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("2 Errore : ") + errore);
    return ok;
}

void Lettere_base::Invio()
{
    Tabella &w = d->lavoro;
    if (!w.IsOpen())
        return;
    const bool agenti = m_d.tipo == Destinatari_lettera::Agenti;
    const Tipo_lettera &tipo = Tipo_lettera_di(m_d.tipo);
    Mostra_pulsante(TB_INVIO, false);
    d->invio_attivo = false;
    d->griglia_attiva = false;
    Invio_interrotto = false;
    Tentativi_invio = 0;
    if (Griglia->editorOpen())
        Griglia->cancelEditor();
    Griglia->attachTable(nullptr);
    const auto codice = [&w, agenti] {
        return agenti ? QString::number(w.GetInteger("CODICE"))
                      : QString::number(w.GetInteger("MMCC")) + u'/' + QString::number(w.GetInteger("SSSS"));
    };
    const auto fine_run = [this] {
        ProgressBar->setValue(0);
        ProgressBar->hide();
        Mostra_pulsante(TB_INVIO, true);
        d->invio_attivo = true;
        Riattacca_griglia();
    };
    bool terminato = false;
    {
        Operazione_lunga op(Barra(), QStringLiteral(" Posta "));
        op.domanda(QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
        op.mostra(QStringLiteral(" Verifica dati in corso."), 0);
        op.mostra(QStringLiteral(" Attendere ..."), 1);
        // The test pass: every selected row must be sendable.
        bool vuoti_accettati = false;
        int selezionate = 0;
        for (w.GoTop(); !w.Eof(); w.Skip(1)) {
            if (op.abbandonato()) {
                fine_run();
                return;
            }
            if (!w.GetLogical("SELEZIONA"))
                continue;
            const QString testa = QStringLiteral("ATTENZIONE !\n\n") +
                                  (agenti ? QStringLiteral("Agente : ") : m_d.singolare + QStringLiteral(" : ")) +
                                  w.GetTrimString("RAGIONE") + QStringLiteral("  ") + codice() + QStringLiteral("\n\n");
            const QString email = w.GetTrimString("EMAILSEL");
            QString errore;
            if (email.isEmpty() || !Controllo_email(email))
                errore = testa + QStringLiteral("Email non specificata o errata. Impossibile proseguire.");
            else if (w.GetTrimString("OGGETTO").isEmpty())
                errore = testa + QStringLiteral("Oggetto non specificato. Impossibile proseguire.");
            else
                for (const QString &f : righe(w.GetMemo("ALLEGATI")))
                    if (!QFileInfo(f).isFile()) {
                        errore = testa + QStringLiteral("Allegato : ") + f +
                                 QStringLiteral("\n\nAllegato inesistente o errato. Impossibile proseguire.");
                        break;
                    }
            if (!errore.isEmpty()) {
                Mostra_messaggio(errore);
                fine_run();
                return;
            }
            if (!Corpo_da_file && !vuoti_accettati && w.GetMemo("MESSAGGIO").trimmed().isEmpty()) {
                if (Messaggio_pulsanti(testa + QStringLiteral("Corpo del Messaggio non specificato. Cosa fare ?"),
                                       QStringLiteral(" Posta "),
                                       {QStringLiteral("Accetta comunque tutti"), QStringLiteral("Abbandona")}) != 1) {
                    fine_run();
                    return;
                }
                vuoti_accettati = true;
            }
            ++selezionate;
        }
        SB_INFO->setPanelText(0, QString());
        SB_INFO->setPanelText(1, QString());
        if (selezionate == 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + m_d.plurale +
                             QStringLiteral(" non selezionati. Impossibile proseguire."));
            fine_run();
            return;
        }
        if (Chiedi_conferma(QStringLiteral("Invio Email. Confermi ?"), QStringLiteral(" Posta "), 292) != Si) {
            fine_run();
            return;
        }
        op.mostra(QStringLiteral(" Invio Email in corso. Attendere ..."), 0);
        op.mostra(QString(), 1);
        RC_DESTINATARI->clear();
        d->ditta.Refresh();
        d->ditta.GoTop();
        const auto di = [this](const char *c) { return d->ditta.Eof() ? QString() : d->ditta.GetTrimString(c); };
        const Ditta_lettera ditta{di("DI_RAGIONE"), di("DI_INDIRIZ"), di("DI_CAPCITT"), di("DI_PARTITA"),
                                  di("DI_CODFISC")};
        const auto segna = [&w](uint32_t rec) {
            w.Go(rec);
            w.ReplaceLogical("INVIATA", true);
            w.ReplaceLogical("SELEZIONA", false);
            w.Commit();
        };
        // One message tried until it goes, the user passes on (false) or
        // the sending ends (fine).
        const auto invia = [&](const QString &allegati, const QString &a, const QString &oggetto,
                               const QString &domanda, const QStringList &pulsanti, bool &fine) {
            for (;;) {
                Tentativi_invio = 0;
                const bool ok = Invia_email(allegati, a, oggetto);
                if (ok)
                    return true;
                if (Invio_interrotto) {
                    fine = true;
                    return false;
                }
                const int b = Messaggio_pulsanti(domanda, QStringLiteral(" Invio Email "), pulsanti);
                if (b == int(pulsanti.size())) {
                    fine = true;
                    return false;
                }
                if (b == 2)
                    return false;
            }
        };
        bool fine = false;
        if (Una_per_destinatario) {
            ProgressBar->show();
            const QString abbandona = QStringLiteral("Abbandona l'invio delle Email");
            for (w.GoTop(); !w.Eof() && !fine; w.Skip(1)) {
                if (op.abbandonato())
                    break;
                op.mostra(u' ' + w.GetTrimString("RAGIONE") + QStringLiteral("  ") + codice(), 1);
                if (!w.GetLogical("SELEZIONA"))
                    continue;
                const uint32_t rec = w.RecNo();
                const QString ragione = w.GetTrimString("RAGIONE");
                if (!Corpo_da_file) {
                    const Destinatario_lettera dest{
                        ragione,
                        agenti ? QStringList()
                               : QStringList{w.GetTrimString("DE_AGG1"), m_d.tipo == Destinatari_lettera::Clienti
                                                                             ? w.GetTrimString("DE_AGG2")
                                                                             : QString()},
                        m_d.tipo == Destinatari_lettera::Clienti ? w.GetTrimString("CORTESESEL") : QString()};
                    d->corpo_html = Corpo_lettera(d->modello, tipo, &dest, w.GetMemo("MESSAGGIO"), ditta);
                }
                const QString domanda = QStringLiteral("ATTENZIONE !\n\n") + m_d.singolare + u' ' + ragione +
                                        QStringLiteral("\n\nErrore nell'invio dell'email.\n\nCosa fare ?");
                const bool ok = invia(w.GetMemo("ALLEGATI"), w.GetTrimString("EMAILSEL"), w.GetTrimString("OGGETTO"),
                                      domanda, {QStringLiteral("Riprova"), m_d.successivo, abbandona}, fine);
                Tentativi_invio = 0;
                if (ok && !Invio_interrotto)
                    segna(rec);
                w.Go(rec);
            }
        } else {
            // One mail for all: the body once, on the first selected row;
            // a batch goes as soon as it holds 50 addresses or the last row
            // is reached. Esc between rows leaves the rows gathered since
            // the last batch unsent.
            std::vector<uint32_t> lotto;
            QStringList indirizzi;
            QString oggetto, allegati;
            bool corpo = false;
            const auto spedisci = [&] {
                op.mostra(QString(), 1);
                ProgressBar->setValue(0);
                ProgressBar->show();
                RC_DESTINATARI->setPlainText(indirizzi.join(u'\n'));
                const bool ok =
                    invia(allegati, QString(), oggetto,
                          QStringLiteral("ATTENZIONE !\n\nErrore nell'invio dell'email.\n\nCosa fare ?"),
                          {QStringLiteral("Riprova"), QStringLiteral("Abbandona l'invio delle Email")}, fine);
                Tentativi_invio = 0;
                RC_DESTINATARI->clear();
                ProgressBar->setValue(0);
                ProgressBar->hide();
                if (ok && !Invio_interrotto) {
                    op.mostra(QStringLiteral(" Aggiornamento invio ..."), 1);
                    for (const uint32_t r : lotto)
                        segna(r);
                }
                lotto.clear();
                indirizzi.clear();
            };
            for (w.GoTop(); !w.Eof() && !fine;) {
                if (op.abbandonato())
                    break;
                op.mostra(u' ' + w.GetTrimString("RAGIONE") + QStringLiteral("  ") + codice(), 1);
                const uint32_t qui = w.RecNo();
                if (w.GetLogical("SELEZIONA")) {
                    if (!corpo && !Corpo_da_file)
                        d->corpo_html = Corpo_lettera(d->modello, tipo, nullptr, w.GetMemo("MESSAGGIO"), ditta);
                    corpo = true;
                    lotto.push_back(qui);
                    indirizzi << w.GetTrimString("EMAILSEL");
                    // The batch takes the subject and attachments of its last row.
                    oggetto = w.GetTrimString("OGGETTO");
                    allegati = w.GetMemo("ALLEGATI");
                }
                w.Skip(1);
                if (!lotto.empty() && (lotto.size() == 50 || w.Eof())) {
                    const bool ultima = w.Eof();
                    spedisci();
                    w.Go(qui);
                    w.Skip(1);
                    if (ultima)
                        break;
                }
            }
        }
        terminato = true;
    }
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    if (terminato)
        Mostra_messaggio(QStringLiteral("Invio Email Terminato."));
    fine_run();
}

} // namespace vorn

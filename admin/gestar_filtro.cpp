#include "admin/gestar_filtro.h"

#include "admin/u_filtro.h"
#include "admin/u_filtrosos.h"
#include "admin/u_filtrosta.h"
#include "admin/u_gestar.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/sql/rowid.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/result_model.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace vorn {

namespace {

const QString kNomePagina = QStringLiteral("PN_TABELLA_FILTRATA");
const QString kNessunRecord = QStringLiteral("ATTENZIONE !\n\nRecord filtrati inesistenti.\n\nDiselezionare il Filtro "
                                             "o premere ESC dalla griglia\nper ritornare alla gestione archivi.");
const QString kSelezione = QStringLiteral(" Selezione dati in corso ...");

QToolButton *Pulsante(QToolBar *barra, const QString &testo, const QString &nome, const QString &suggerimento = {})
{
    auto *b = new QToolButton(barra);
    b->setText(testo);
    b->setObjectName(nome);
    b->setToolTip(suggerimento.isEmpty() ? testo.trimmed() : suggerimento);
    barra->addWidget(b);
    return b;
}

QLabel *Pannello(QWidget *parent, const QString &nome)
{
    auto *l = new QLabel(parent);
    l->setObjectName(nome);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

Gestar_filtro::Gestar_filtro(TFM_GESTAR &browser) : QWidget(browser.dxTS_FILTRO_FOGLIO), g(browser)
{
    setObjectName(kNomePagina);
    if (!g.dxTS_FILTRO_FOGLIO->layout())
        new QVBoxLayout(g.dxTS_FILTRO_FOGLIO);
    g.dxTS_FILTRO_FOGLIO->layout()->setContentsMargins(0, 0, 0, 0);
    g.dxTS_FILTRO_FOGLIO->layout()->addWidget(this);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    TB_FI_EXIT = Pulsante(barra, QStringLiteral(" Uscita"), QStringLiteral("TB_FI_EXIT"));
    TB_FI_FIRST = Pulsante(barra, QStringLiteral(" Primo"), QStringLiteral("TB_FI_FIRST"));
    TB_FI_LAST = Pulsante(barra, QStringLiteral(" Ultimo"), QStringLiteral("TB_FI_LAST"));
    TB_FI_EXCEL = Pulsante(barra, QStringLiteral(" Excel"), QStringLiteral("TB_FI_EXCEL"));
    TB_FINEFILTRO = Pulsante(barra, QStringLiteral(" Fine filtro"), QStringLiteral("TB_FINEFILTRO"),
                             QStringLiteral("Elimina filtro"));
    TB_SOSTITUZIONE = Pulsante(barra, QStringLiteral(" Sostituisci"), QStringLiteral("TB_SOSTITUZIONE"),
                               QStringLiteral("Sostituzione valori campi"));
    TB_ELIMINARECSEL = Pulsante(barra, QStringLiteral(" Elimina"), QStringLiteral("TB_ELIMINARECSEL"),
                                QStringLiteral("Elimina i record selezionati"));
    TB_FI_STAMPA = Pulsante(barra, QStringLiteral(" Stampa"), QStringLiteral("TB_FI_STAMPA"));
    v->addWidget(barra);

    auto *h = new QHBoxLayout;
    DB_FILTRO = new ui::DataGrid(this, QStringLiteral("DB_FILTRO"));
    DB_FILTRO->setEditTriggers(QAbstractItemView::NoEditTriggers);
    h->addWidget(DB_FILTRO, 1);
    auto *info = new QVBoxLayout;
    auto *titolo = new QLabel(QStringLiteral("INFORMAZIONI"), this);
    titolo->setAlignment(Qt::AlignCenter);
    info->addWidget(titolo);
    info->addWidget(new QLabel(QStringLiteral("record corrente"), this));
    PN_FI_RECCOR = Pannello(this, QStringLiteral("PN_FI_RECCOR"));
    info->addWidget(PN_FI_RECCOR);
    info->addWidget(new QLabel(QStringLiteral("n° campo"), this));
    PN_NC_FI_FOGLIO = Pannello(this, QStringLiteral("PN_NC_FI_FOGLIO"));
    info->addWidget(PN_NC_FI_FOGLIO);
    info->addStretch();
    PN_FI_ELIMINATO = Pannello(this, QStringLiteral("PN_FI_ELIMINATO"));
    PN_FI_ELIMINATO->setText(QStringLiteral("ELIMINATO"));
    PN_FI_ELIMINATO->hide();
    info->addWidget(PN_FI_ELIMINATO);
    h->addLayout(info);
    v->addLayout(h);
    g.DB_FILTRO = DB_FILTRO;

    connect(TB_FI_EXIT, &QToolButton::clicked, this, [this] { g.TB_EXITClick(); });
    connect(TB_FI_FIRST, &QToolButton::clicked, this, [this] { Primo(); });
    connect(TB_FI_LAST, &QToolButton::clicked, this, [this] { Ultimo(); });
    connect(TB_FI_EXCEL, &QToolButton::clicked, this, [this] { g.TB_EXCELClick(); });
    connect(TB_FINEFILTRO, &QToolButton::clicked, this, [this] { TB_FINEFILTROClick(); });
    connect(TB_SOSTITUZIONE, &QToolButton::clicked, this, [this] { TB_SOSTITUZIONEClick(); });
    connect(TB_ELIMINARECSEL, &QToolButton::clicked, this, [this] { TB_ELIMINARECSELClick(); });
    connect(TB_FI_STAMPA, &QToolButton::clicked, this, [this] { Stampa(); });
    DB_FILTRO->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            TB_FINEFILTROClick();
            return true;
        }
        return false;
    };
}

Gestar_filtro::~Gestar_filtro() = default;

Gestar_filtro *Gestar_filtro::Di(const TFM_GESTAR &browser)
{
    return dynamic_cast<Gestar_filtro *>(browser.findChild<QWidget *>(kNomePagina));
}

void Gestar_filtro::Collega(bool collegato)
{
    DB_FILTRO->setGridModel(nullptr);
    delete m_modello;
    m_modello = nullptr;
    if (!collegato)
        return;
    std::vector<ui::GridColumn> colonne;
    std::vector<int> origine;
    for (const Campo_tabella &c : Colonne_filtro) {
        ui::GridColumn k;
        k.name = QStringLiteral("DB_FILTRO") + c.nome.toUpper();
        k.field = c.nome;
        k.caption = c.etichetta;
        k.type = c.tipo;
        k.fieldWidth = c.larghezza;
        k.decimals = c.decimali;
        k.readOnly = true;
        k.color = QColor(255, 255, 225);
        k.alignment = (c.tipo == 'N'   ? Qt::AlignRight
                       : c.tipo == 'D' ? Qt::AlignHCenter
                                       : Qt::AlignLeft) |
                      Qt::AlignVCenter;
        k.headerAlignment = Qt::AlignCenter;
        k.width = std::clamp(std::max(int(c.etichetta.size()), c.larghezza) * 8 + 12, 40, 400);
        colonne.push_back(k);
        origine.push_back(g.AQ_LISTA.columnIndex(c.nome.toStdString()));
    }
    // The cells are read from the result when shown: no second copy of it.
    std::vector<char> tipi;
    for (const ui::GridColumn &k : colonne)
        tipi.push_back(k.type);
    auto cella = [origine, tipi](const SqlRowSet &righe, int riga, int colonna) {
        const int da = origine[size_t(colonna)];
        return da >= 0 ? Valore_cella(righe.valueAt(riga, da), tipi[size_t(colonna)]) : QVariant();
    };
    m_modello = new ui::ResultSetModel(std::move(colonne), &g.AQ_LISTA, std::move(cella),
                                       g.AQ_LISTA.columnIndex("ROWID"), DB_FILTRO);
    DB_FILTRO->setGridModel(m_modello);
    DB_FILTRO->setBands({ui::GridBand{Banda_filtro, false, true}});
    connect(DB_FILTRO->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Pannelli(); });
    if (m_modello->rowCount() > 0)
        DB_FILTRO->setCurrentIndex(m_modello->index(0, 0));
}

bool Gestar_filtro::esegueilfiltro()
{
    Collega(false);
    g.Chiudi_query();
    Ambiente().data_tedesca = true;
    Ambiente().secolo = true;
    g.Istruzione_query = g.Istruzione_filtro;
    SqlConnection &c = g.AdsConnection;
    c.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    Imposta_connessione_filtro(c, g.File_esterno ? g.Cartella_file_esterno : QString());
    const bool ok = c.connect() && c.open(g.Istruzione_filtro, g.AQ_LISTA, Parametri_filtro);
    QApplication::processEvents();
    if (!ok) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nTabella in esclusivo da altri utenti. Impossibile effettuare il filtro."));
        return false;
    }
    g.Filtro_attivo = true;
    Collega(true);
    return true;
}

void Gestar_filtro::Mostra_filtrati()
{
    g.Stato(QStringLiteral(" Record filtrati : ") + QString::number(g.AQ_LISTA.recordCount()));
    g.Mostra_pagina(g.dxTS_FILTRO_FOGLIO);
    if (m_modello && m_modello->rowCount() > 0)
        DB_FILTRO->setCurrentIndex(
            m_modello->index(DB_FILTRO->currentIndex().isValid() ? DB_FILTRO->currentIndex().row() : 0, 0));
    DB_FILTRO->setFocus();
    Pannelli();
}

void Gestar_filtro::TB_FILTROClick()
{
    if (g.Modifica_in_corso) {
        g.Messaggio_modifica_in_corso();
        return;
    }
    if (!g.TABELLA.IsOpen())
        return;
    if (g.DB_EDIT->gridModel())
        m_colonne_foglio = Colonne_griglia(*g.DB_EDIT);
    if (m_colonne_foglio.empty())
        m_colonne_foglio = Colonne_tabella(g.TABELLA);
    g.Collega_foglio(false);
    g.TABELLA.Imposta_modo_veloce(true);
    if (g.Tabella_indicizzata)
        g.TABELLA.SetOrder(0);
    g.TABELLA.GoTop();
    g.TB_ABILITA->setVisible(g.Diritti_amministratore || !g.Input_abilitato);
    g.Imposta_input_griglia(false);
    g.Stato(QString());

    Richiesta_filtro r;
    r.tabella = &g.TABELLA;
    r.colonne = m_colonne_foglio;
    r.file_esterno = g.File_esterno;
    r.cartella_file_esterno = g.Cartella_file_esterno;
    r.descrizione_tabella = g.Descrizione_tabella;
    r.connessione = &g.AdsConnection;
    // Closing the form with its close box leaves the last statement as it was.
    r.istruzione = g.Istruzione_filtro;
    r.parametri = Parametri_filtro;
    r.banda = Banda_filtro;
    r.colonne_filtro = Colonne_filtro;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFM_FILTRO *f = TFM_FILTRO::Crea(&g, r);
    QApplication::restoreOverrideCursor();
    f->execModal();
    g.Istruzione_filtro = r.istruzione;
    Parametri_filtro = r.parametri;
    Banda_filtro = r.banda;
    Colonne_filtro = r.colonne_filtro;

    if (!g.Istruzione_filtro.isEmpty()) {
        ui::setBarWidgetVisible(TB_SOSTITUZIONE, g.Diritti_amministratore);
        ui::setBarWidgetVisible(TB_ELIMINARECSEL, g.Diritti_amministratore);
        bool ok;
        {
            ui::BusyCursor attesa(Qt::BusyCursor);
            g.Stato(kSelezione);
            ok = esegueilfiltro();
        }
        if (ok) {
            Mostra_filtrati();
            return;
        }
    }
    g.Chiudi_query();
    g.Ripristina_ambiente();
    g.TB_DEL->setVisible(g.Diritti_amministratore);
    g.TB_FILTRO->show();
    g.TABELLA.Imposta_modo_veloce(false);
    g.TABELLA.GoTop();
    g.Collega_foglio(true);
    g.Stato(QStringLiteral(" Tabella non indicizzata"));
    g.Mostra_pagina(g.dxTS_FOGLIO);
    g.Fuoco_prima_colonna();
}

void Gestar_filtro::TB_FINEFILTROClick()
{
    g.Istruzione_filtro.clear();
    Parametri_filtro.clear();
    g.Filtro_attivo = false;
    g.Input_abilitato = false;
    g.TB_ABILITA->show();
    for (QWidget *w : std::initializer_list<QWidget *>{g.TB_APRI, g.TB_COPIA, g.TB_PUNTA, g.AE_PUNTA, g.TB_QUERY,
                                                       g.ED_QUERY, g.CB_INDICE})
        w->setEnabled(true);
    g.TB_APRINTX->setEnabled(g.File_esterno);
    g.Imposta_input_griglia(false);
    g.TABELLA.Imposta_modo_veloce(false);
    if (g.Tabella_indicizzata)
        g.TABELLA.SetOrder(0);
    g.TABELLA.GoTop();
    g.Collega_foglio(true);
    g.Stato(QStringLiteral(" Tabella non indicizzata"));
    Collega(false);
    g.Chiudi_query();
    g.Ripristina_ambiente();
    g.TB_DEL->setVisible(g.Diritti_amministratore);
    g.TB_FILTRO->show();
    g.Mostra_pagina(g.dxTS_FOGLIO);
    g.Fuoco_prima_colonna();
    g.LB_INFO();
}

void Gestar_filtro::Primo()
{
    if (m_modello && m_modello->rowCount() > 0)
        DB_FILTRO->setCurrentIndex(m_modello->index(0, std::max(0, DB_FILTRO->focusedColumn())));
    Pannelli();
}

void Gestar_filtro::Ultimo()
{
    if (m_modello && m_modello->rowCount() > 0)
        DB_FILTRO->setCurrentIndex(
            m_modello->index(m_modello->rowCount() - 1, std::max(0, DB_FILTRO->focusedColumn())));
    Pannelli();
}

void Gestar_filtro::Pannelli()
{
    if (g.Pagina_sql_attiva)
        return;
    g.PN_ELIMINATO->hide();
    PN_FI_ELIMINATO->hide();
    if (!g.Filtro_attivo)
        return;
    const QModelIndex corrente = DB_FILTRO->currentIndex();
    if (corrente.isValid())
        g.AQ_LISTA.go(corrente.row());
    PN_NC_FI_FOGLIO->setText(QString::number(DB_FILTRO->focusedColumn() + 1) + QStringLiteral(" di ") +
                             QString::number(g.AQ_LISTA.columnCount()));
    if (g.AQ_LISTA.eof()) {
        PN_FI_RECCOR->setText(QStringLiteral("0"));
        return;
    }
    const uint32_t rec = g.AQ_LISTA.recordNumber();
    PN_FI_RECCOR->setText(QString::number(rec));
    try {
        if (rec >= 1 && rec <= g.TABELLA.RecCount()) {
            g.TABELLA.Go(rec);
            PN_FI_ELIMINATO->setVisible(g.TABELLA.IsDeleted());
        }
    } catch (const TableError &e) {
        // The panels only inform: a record that cannot be read shows nothing.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
    }
}

void Gestar_filtro::TB_ELIMINARECSELClick()
{
    const int n = g.AQ_LISTA.recordCount();
    if (n <= 0) {
        Mostra_messaggio(kNessunRecord);
        return;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vogliono eliminare i record filtrati ?"),
                        QStringLiteral("Eliminazione"),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES)
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nConfermata l'operazione di eliminazione non sarà più "
                                       "possibile\nrecuperare i record.\n\nSi vuole abbandonare l'operazione ?"),
                        QStringLiteral("Eliminazione"), ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
        return;
    Tabella &t = g.TABELLA;
    t.Imposta_modo_veloce(true);
    if (!t.Flock()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File bloccato da altro utente. Riprovare"));
        return;
    }
    int i = 0;
    QString errore;
    {
        ui::LongOperation op(QStringLiteral(" Eliminazione Record Filtrati "), g.Barra_stato());
        op.setQuestion(QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
        op.setStatus(QStringLiteral(" Eliminazione record in corso ..."));
        Collega(false);
        const int rowid = g.AQ_LISTA.columnIndex("ROWID");
        for (int k = 0; k < n; ++k) {
            if (op.step())
                break;
            ++i;
            op.setStatus(QStringLiteral(" Eliminazione record ") + QString::number(i) + QStringLiteral(" di ") +
                         QString::number(n) + QStringLiteral(" in corso ..."));
            const uint32_t r = rowid < 0 ? 0 : decodeRowid(g.AQ_LISTA.rows()[size_t(k)][size_t(rowid)].s);
            try {
                if (r >= 1 && r <= t.RecCount()) {
                    t.Go(r);
                    t.Delete();
                    t.Commit();
                }
            } catch (const std::exception &e) {
                errore = QStringLiteral("ATTENZIONE !\n\nErrore di scrittura sul record ") + QString::number(r) +
                         QStringLiteral(" del file ") + t.TableName() + QStringLiteral(":\n") +
                         QString::fromUtf8(e.what());
                --i;
                break;
            }
        }
    }
    try {
        t.Unlock(0);
        t.Refresh();
        t.GoTop();
    } catch (const std::exception &e) {
        if (errore.isEmpty())
            errore = QStringLiteral("ATTENZIONE !\n\n") + QString::fromUtf8(e.what());
    }
    g.Stato(QString());
    if (!errore.isEmpty())
        Mostra_messaggio(errore);
    if (i == n) {
        Mostra_messaggio(QStringLiteral("Eliminazione terminata"));
        TB_FINEFILTROClick();
        return;
    }
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon tutti i record sono stati eliminati.\n\nIl programma esegue "
                                    "nuovamente il filtro per visualizzare\ni record restanti."));
    bool ok;
    {
        ui::BusyCursor attesa(Qt::BusyCursor);
        g.Stato(kSelezione);
        ok = esegueilfiltro();
    }
    if (ok)
        Mostra_filtrati();
    else
        TB_FINEFILTROClick();
}

void Gestar_filtro::TB_SOSTITUZIONEClick()
{
    if (g.AQ_LISTA.recordCount() <= 0) {
        Mostra_messaggio(kNessunRecord);
        return;
    }
    Richiesta_sostituzione s;
    s.tabella = &g.TABELLA;
    s.colonne = m_colonne_foglio.empty() ? Colonne_tabella(g.TABELLA) : m_colonne_foglio;
    s.righe = &g.AQ_LISTA;
    s.collega = [this](bool on) { Collega(on); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFM_FILTROSOS *f = TFM_FILTROSOS::Crea(&g, s);
    QApplication::restoreOverrideCursor();
    f->execModal();
    if (!m_modello)
        Collega(true);
    Mostra_filtrati();
}

void Gestar_filtro::Stampa()
{
    if (g.Modifica_in_corso && !g.Filtro_attivo) {
        g.Messaggio_modifica_in_corso();
        return;
    }
    if (!g.TABELLA.IsOpen())
        return;
    Richiesta_stampa r;
    r.tabella = &g.TABELLA;
    r.titolo = g.PN_FILE_FOGLIO->text();
    const bool filtro = g.Filtro_attivo;
    if (filtro) {
        r.colonne = Colonne_griglia(*DB_FILTRO, true);
        r.righe = &g.AQ_LISTA;
        Collega(false);
    } else {
        if (g.DB_EDIT->gridModel())
            r.colonne = Colonne_griglia(*g.DB_EDIT, true);
        if (r.colonne.empty())
            r.colonne = Colonne_tabella(g.TABELLA);
        g.Collega_foglio(false);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFM_FILTROSTA *f = TFM_FILTROSTA::Crea(&g, r);
    QApplication::restoreOverrideCursor();
    f->execModal();
    if (filtro)
        Collega(true);
    else
        g.Collega_foglio(true);
}

} // namespace vorn

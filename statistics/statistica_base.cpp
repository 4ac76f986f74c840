#include "statistics/statistica_base.h"

#include "reports/lista_selezione.h"
#include "reports/selezione_conti.h"
#include "statistics/periodo_statistica.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/cartella_statistica.h"
#include "lib/statistiche/stampa_statistica.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn {

namespace {

Lista_stampa::Impostazioni_lista Impostazioni_lista_statistica(const Configurazione_statistica &c)
{
    Lista_stampa::Impostazioni_lista l;
    l.modello = c.modello;
    l.personale = c.personale;
    l.titolo_excel = c.titolo_excel;
    l.margini = c.margini;
    l.vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate");
    l.errore_esclusivo = c.errore_esclusivo;
    const QString modello = c.modello;
    if (!Layout_statistica(modello).isEmpty())
        l.interno = [modello] { return Layout_statistica(modello); };
    return l;
}

Form_selezione::Impostazioni Impostazioni_form_statistica(const Configurazione_statistica &c)
{
    Form_selezione::Impostazioni f = c.form;
    f.una_pagina = true;
    return f;
}

} // namespace

QString Testo_errore_statistica(int fase, const QString &testo, bool esclusivo)
{
    if (esclusivo)
        return QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire");
    const QString numero = fase > 0 ? QStringLiteral(" (%1)").arg(fase) : QString();
    return QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.") + numero + QStringLiteral("\nFine Lavoro.\n\n") +
           testo;
}

QString Testo_troppe_righe(int righe)
{
    return QStringLiteral("ATTENZIONE !\n\nIl risultato conta %1 righe: troppe per la lista.\n\n"
                          "Restringere le selezioni.")
        .arg(QLocale(QLocale::Italian).toString(righe));
}

Statistica_base::Statistica_base(QWidget *owner, Configurazione_statistica configurazione)
    : Lista_stampa(owner, Impostazioni_form_statistica(configurazione), Impostazioni_lista_statistica(configurazione)),
      m_conf(std::move(configurazione)), m_sql(std::make_unique<SqlConnection>())
{
    SB_INFO->setPanels({450, 50});
    if (!m_conf.pagine)
        DX_DOCUMENTO->tabBar()->hide();
}

Statistica_base::~Statistica_base() = default;

void Statistica_base::Griglia_risultato(Griglia_statistica::Impostazioni imp)
{
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = v->parentWidget();
    m_griglia = std::make_unique<Griglia_statistica>(dxTS_LISTA, std::move(imp));
    v->addWidget(m_griglia->griglia());
    Imposta_griglia(&m_griglia->Lista(), dxTS_LISTA);
}

void Statistica_base::Campi_periodo(const QString &da, const QString &a)
{
    ME_DATAINI = Data("ME_DATAINI");
    Riga(da, {ME_DATAINI});
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(a, {ME_DATAFIN});
}

void Statistica_base::Campi_livelli(Voci_livelli voci, Regole_livelli regole, const QString &titolo)
{
    m_voci = std::move(voci);
    m_regole = std::move(regole);
    for (int i = 0; i < 4; ++i) {
        auto *c = new QComboBox(dxTS_DATI);
        c->setObjectName(QStringLiteral("CB_RAG%1").arg(i + 1));
        c->addItems(m_voci.Voci(i == 0));
        CB_RAG[size_t(i)] = c;
    }
    Riga(titolo, {});
    Riga(QStringLiteral("1°"), {CB_RAG[0]});
    Riga(QStringLiteral("2°"), {CB_RAG[1]});
    Riga(QStringLiteral("3°"), {CB_RAG[2]});
    Riga(QStringLiteral("4°"), {CB_RAG[3]});
}

void Statistica_base::Campi_anni(const QString &titolo)
{
    m_anni = std::make_unique<Caselle_anni>(dxTS_DATI);
    Anni = m_anni.get();
    Riga(titolo,
         {Anni->caselle[0], Anni->caselle[1], Anni->caselle[2], Anni->caselle[3], Anni->caselle[4], Anni->caselle[5]});
}

Campo_filtro_conti Statistica_base::Filtro_conti(Filtri_conti &filtri, const char *nome, int larghezza)
{
    const QString n = QString::fromLatin1(nome);
    QLineEdit *e = n.startsWith(u"AE_") ? static_cast<QLineEdit *>(Numero(nome, larghezza))
                                        : static_cast<QLineEdit *>(new ui::CodeEdit(dxTS_DATI, n, larghezza));
    const Filtri_conti::Filtro *f = Filtri_conti::Cerca_filtro(n);
    auto *b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(f->pulsante));
    b->setToolTip(QString::fromLatin1(f->suggerimento));
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QToolButton::clicked, this, [&filtri, n] { filtri.Lista(n); });
    ui::DescLabel *l = Descrizione(("LB_D_" + n.mid(3)).toLatin1().constData());
    return {e, b, l};
}

void Statistica_base::Salto(QWidget *da, QWidget *a)
{
    m_salti.emplace_back(da, a);
}

bool Statistica_base::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        for (const auto &[da, a] : m_salti)
            if (da == w && a) {
                a->setFocus();
                return true;
            }
    return Lista_stampa::inputKeyDown(w, e);
}

int Statistica_base::Anno_lavoro()
{
    return Anno_lavoro_ditta(Ditta());
}

bool Statistica_base::formShow()
{
    for (const Nuova_tabella_lavoro &n : m_conf.tabelle_lavoro) {
        Nuova_tabella_lavoro t = n;
        t.cartella = Sessione_corrente().Area_comune_2;
        Tabella lavoro;
        if (!Crea_tabella_lavoro(lavoro, t))
            return false;
    }
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&Ditta()}, {}, catalogo, true))
        return false;
    if (!Apri_tabelle())
        return false;
    Azzera_variabili();
    return true;
}

void Statistica_base::Azzera_variabili()
{
    if (m_griglia)
        m_griglia->Svuota();
    Righe_esecuzione().clear();
    // The run's "#" tables go with the connection.
    m_sql->disconnect();
    Lista_stampa::Azzera_variabili();
    Anno_elaborazione = Anno_lavoro();
    if (m_conf.date_anno && ME_DATAINI && ME_DATAFIN) {
        ME_DATAINI->setDate(QDate(Anno_elaborazione, 1, 1));
        ME_DATAFIN->setDate(QDate(Anno_elaborazione, 12, 31));
    }
    if (Anni)
        Anni->Intesta(Anno_elaborazione);
    Stesso_periodo = false;
    Numero_livelli = 1;
}

void Statistica_base::Image4DblClick()
{
    // Cleared whatever the designer did (also without a template).
    Lista_stampa::Image4DblClick();
    Azzera_variabili();
}

void Statistica_base::Errore_statistica(int fase, const QString &testo)
{
    if (m_conf.errore_esclusivo)
        qWarning("Statistica, fase %d: %s", fase, qPrintable(testo));
    Mostra_messaggio(Testo_errore_statistica(fase, testo, m_conf.errore_esclusivo));
}

void Statistica_base::Esporta_cartella(const Piano_statistica &piano, const QString &nome_file)
{
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE\n\nConfermi l'export dei dati in Excel ?"),
                        QStringLiteral(" Export "), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
        return;
    const QString programma = Sessione_corrente().Cartella_programma;
    const QString cartella = Cartella_export_excel(programma);
    int filtro = 1;
    const QString scelto = ui::fileDialogs()
                               .saveFile(QStringLiteral("Salva con nome"),
                                         cartella.isEmpty() ? nome_file : QDir(cartella).filePath(nome_file),
                                         QStringLiteral("Cartella di lavoro Excel (*.xlsx);;"
                                                        "Cartella di lavoro Excel 97-2003 (*.xls)"),
                                         &filtro)
                               .trimmed();
    if (scelto.isEmpty())
        return;
    const QString file = File_cartella_excel(scelto, filtro == 2);
    Memorizza_cartella_export_excel(programma, file);
    Operazione_lunga op(Barra(), QStringLiteral(" Export Dati "));
    op.mostra(QStringLiteral(" Generazione file Excel in corso ..."), 0);
    QString errore;
    const Esito_cartella e = Scrivi_cartella_statistica(piano, Righe_esecuzione(), file, Barra(), &errore);
    op.mostra(QString(), 0);
    op.mostra(QString(), 1);
    Righe_esecuzione().first();
    if (e == Esito_cartella::Abbandonata)
        return;
    if (e == Esito_cartella::Errore)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nel salvataggio del file Excel.\nFile non creato.") +
                         (errore.isEmpty() ? QString() : QStringLiteral("\n\n") + errore));
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Export dei dati in Excel terminato."));
}

QStringList Statistica_base::Titoli_livelli() const
{
    QStringList t;
    for (int i = 0; i < 4; ++i)
        if (CB_RAG[size_t(i)] && (i == 0 || Livelli[size_t(i)] != Livello::Disattivato))
            t << CB_RAG[size_t(i)]->currentText();
    return t;
}

bool Statistica_base::Controlla_selezioni()
{
    if (ME_DATAINI && ME_DATAFIN) {
        const Finestra_date f{ME_DATAINI->date(), ME_DATAFIN->date()};
        const Esito_periodo e = Controlla_periodo(f);
        if (!e.ok()) {
            Mostra_messaggio(e.messaggio);
            (e.campo == 0 ? ME_DATAINI : ME_DATAFIN)->setFocus();
            return false;
        }
    }
    if (CB_RAG[0]) {
        for (int i = 0; i < 4; ++i)
            Livelli[size_t(i)] = m_voci.Tipo(i, CB_RAG[size_t(i)]->currentIndex());
        const Esito_livelli e = Controlla_livelli(Livelli, m_regole);
        if (!e.ok()) {
            Mostra_messaggio(e.messaggio);
            CB_RAG[0]->setFocus();
            return false;
        }
        Numero_livelli = vorn::Numero_livelli(Livelli);
    }
    if (ME_DATAINI && ME_DATAFIN) {
        Data_iniziale = ME_DATAINI->date();
        Data_finale = ME_DATAFIN->date();
        Anno_elaborazione = Data_finale.year();
        Stesso_periodo = false;
        if (Anni)
            Anni_scelti = Anni->Anni(Anno_elaborazione);
        if (Periodo_parziale({Data_iniziale, Data_finale}))
            Stesso_periodo = Chiedi_conferma(Domanda_stesso_periodo(), Titolo_stesso_periodo(),
                                             ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == Si;
    }
    return true;
}

bool Statistica_base::Interroga()
{
    std::vector<Passo_statistica> passi;
    if (!Catena(passi))
        return false;
    SqlRowSet &righe = Righe_esecuzione();
    righe.clear();
    m_sql->disconnect();
    Prepara_connessione_archivi(*m_sql);
    setEnabled(false);
    bool ok = true, interrotto = false;
    int fase = 0;
    QString errore;
    {
        Operazione_lunga op(Barra(), windowTitle().trimmed());
        // Esc (confirmed) stops the running statement.
        m_sql->setProgress([this, &op, &interrotto](int) {
            if (!interrotto && op.abbandonato()) {
                interrotto = true;
                m_sql->interrupt();
            }
        });
        ok = m_sql->connect();
        if (!ok)
            errore = m_sql->lastError();
        for (size_t i = 0; ok && i < passi.size(); ++i) {
            const Passo_statistica &p = passi[i];
            fase = p.fase;
            op.mostra(p.stato, 0);
            op.mostra(QString(), 1);
            if (!interrotto && op.abbandonato())
                interrotto = true;
            if (interrotto)
                break;
            if (!p.tipi.empty())
                m_sql->setIntoHints(p.tipi);
            righe.clear();
            ok = m_sql->open(p.righe, righe, p.valori);
            if (!ok) {
                interrotto = interrotto || m_sql->lastErrorKind() == SqlConnection::ErrorKind::Interrupted;
                errore = m_sql->lastError();
            }
        }
        m_sql->setProgress({});
        op.mostra(QString(), 0);
        op.mostra(QString(), 1);
    }
    setEnabled(true);
    if (interrotto) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nElaborazione interrotta."));
        return false;
    }
    if (!ok) {
        Errore_statistica(fase, errore);
        return false;
    }
    if (righe.recordCount() == 0) {
        Mostra_messaggio(Impostazioni_stampa().vuoto);
        return false;
    }
    if (righe.recordCount() > m_conf.righe_massime) {
        const int n = righe.recordCount();
        righe.clear();
        Mostra_messaggio(Testo_troppe_righe(n));
        return false;
    }
    righe.first();
    return true;
}

void Statistica_base::Carica_griglia()
{
    if (!m_griglia)
        return;
    m_griglia->Carica(Righe_esecuzione(), Titoli_livelli());
    Dopo_caricamento();
}

} // namespace vorn

#include "production/u_gesscp.h"

#include "documents/griglia_righe.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/liste/lista_articoli.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche.h"
#include "lib/produzione/scheda_produzione.h"
#include "platform/ini/ini_file.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <cmath>

namespace vorn {

TFM_GESSCP *FM_GESSCP = nullptr;

namespace {

// Quantities, weights and unit costs without the trailing zeros of their
// decimals; money with its two.
QString testoSchedaNumero(double v, int decimali)
{
    if (std::abs(v) < 0.5 * std::pow(10.0, -decimali))
        return {};
    QString t = QString::number(v, 'f', decimali);
    if (decimali > 0) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

QString testoSchedaImporto(double v)
{
    return std::abs(v) < 0.005 ? QString() : QString::number(v, 'f', 2).replace(u'.', u',');
}

const QStringList &mezziSchedaDefault()
{
    static const QStringList m = {QStringLiteral("COPRICAPO"),
                                  QStringLiteral("GUANTI"),
                                  QStringLiteral("MASCHERA SEMIFACCIALE"),
                                  QStringLiteral("MASCHERA LEGGERA"),
                                  QStringLiteral("GREMBIULE"),
                                  QStringLiteral("STIVALI"),
                                  QStringLiteral("TUTA IN TYVEK"),
                                  QStringLiteral("OCCHIALI"),
                                  QString(),
                                  QString(),
                                  QString(),
                                  QString()};
    return m;
}

} // namespace

struct TFM_GESSCP::Stato
{
    Scheda_produzione scheda;
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella articoli{QStringLiteral("ARTICOLI")}, produzio{QStringLiteral("PRODUZIO")},
        tab_mag{QStringLiteral("TAB_MAG")}, depositi{QStringLiteral("TAB_DEP")};
    Tabella buffer;
    report::Report scheda_stampa, lista_stampa;
    bool modello_scheda = false, modello_lista = false;
    int tipo_stampa = 1; // "Solo Qtà", "Qtà e Costi", "No Stampa"; 0 closed
    QFormLayout *modulo = nullptr;
    bool aperte = false;
    bool sviluppate = false;
    bool pulizia = false; // F4 from the lines: no formula check // the lines are those of the current product
};

TFM_GESSCP::TFM_GESSCP(QWidget *owner)
    : DocumentForm(owner, QStringLiteral("FM_GESSCP"), QStringLiteral(" Distinta Base - Scheda Produzione")),
      m(std::make_unique<Stato>())
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Closing and clearing ask nothing.
    Domanda_uscita_attiva = false;
    TB_EXIT->setText(QStringLiteral(" Uscita"));
    TB_PULIZIA->setText(QStringLiteral(" F4 - Nuovo"));
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setText(QStringLiteral(" F10 - Salva"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la scheda"));
    TB_ELIMINA->setText(QStringLiteral(" Elimina"));
    TB_ELIMINA->setToolTip(QStringLiteral("F3 - Elimina la scheda"));
    TB_PREV->setVisible(false);
    TB_NEXT->setVisible(false);
    TB_TOTALE->setVisible(false);
    TB_ATTIVASTAMPA = Aggiungi_pulsante(QStringLiteral(" Tipo stampa"), QStringLiteral("TB_ATTIVASTAMPA"));
    QObject::connect(TB_ATTIVASTAMPA, &QAbstractButton::clicked, this, [this] { TB_ATTIVASTAMPAClick(); });
    TB_LISTA = Aggiungi_pulsante(QStringLiteral(" Lista"), QStringLiteral("TB_LISTA"));
    TB_LISTA->setToolTip(QStringLiteral("Stampa Sviluppo Produzione"));
    QObject::connect(TB_LISTA, &QAbstractButton::clicked, this, [this] { TB_LISTAClick(); });
    TB_ABILITA = Aggiungi_pulsante(QStringLiteral(" Abilita"), QStringLiteral("TB_ABILITA"));
    TB_ABILITA->setToolTip(QStringLiteral("Permette la modifica dei dati della scheda"));
    QObject::connect(TB_ABILITA, &QAbstractButton::clicked, this, [this] { TB_ABILITAClick(); });
    PC_DOCUMENTO->setObjectName(QStringLiteral("DX_DOCUMENTO"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_DATI), QStringLiteral("Dati Scheda"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_CORPO), QStringLiteral("Dettaglio Scheda"));

    // Leaving the lines (F9 or a click on a tab) runs the formula check,
    // except for the clearing.
    PC_DOCUMENTO->onChanging = [this, prima = PC_DOCUMENTO->onChanging](QWidget *da, QWidget *a) {
        if (!prima(da, a))
            return false;
        return da != TS_CORPO || m->pulizia || Lascia_corpo();
    };
    auto [dati, f] = Pagina_interna("TS_SCHEDA", "Dati Scheda");
    m->modulo = f;
    AE_NUMERO = Riga_numero(f, dati, "AE_NUMERO", "Numero");
    AE_NUMERO->setMaxLength(6);
    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca le schede", [this] { BTR_NUMEROClick(); });
    ME_DATA = Riga_data(f, dati, "ME_DATA", "Data");
    ED_SIGLA = Riga_testo(f, dati, "ED_SIGLA", "Sigla", 3);
    CB_DEPENTRATA = Riga_scelta(f, dati, "CB_DEPENTRATA", "Deposito di Carico", {});
    CB_DEPUSCITA = Riga_scelta(f, dati, "CB_DEPUSCITA", "Deposito di Scarico", {});
    RB_ANNCHI = new QCheckBox(QStringLiteral("Scheda Chiusa"), dati);
    RB_ANNCHI->setObjectName(QStringLiteral("RB_ANNCHI"));
    f->addRow(QString(), RB_ANNCHI);
    LB_D_QTAUTI = Riga_etichetta(f, dati, "LB_D_QTAUTI", " Qtà Confezionata ");
    AE_QTAUTI = Riga_numero(f, dati, "AE_QTAUTI", "", 3);
    AE_QTAUTI->setMaxLength(13);
    AE_QTA = Riga_numero(f, dati, "AE_QTA", " Qtà Produzione ", 3);
    AE_QTA->setMaxLength(13);
    LB_D_FATTORE = Riga_etichetta(f, dati, "LB_D_FATTORE", "Fattore di\nConversione");
    ED_CODICE = Riga_testo(f, dati, "ED_CODICE", " Codice Prodotto ", 20);
    BTR_CODICE = Pulsante_ricerca(ED_CODICE, "BTR_CODICE", "Ricerca il codice", [this] { BTR_CODICEClick(); });
    LB_D_DESCPRO = Riga_etichetta(f, dati, "LB_D_DESCPRO");
    CB_COSTO =
        Riga_scelta(f, dati, "CB_COSTO", " Valorizzazione ",
                    {QStringLiteral("Costo ultimo"), QStringLiteral("Costo medio"), QStringLiteral("Costo vecchio"),
                     QStringLiteral("Costo ordinato"), QStringLiteral("Costo distinta")});
    LB_D_QTADIF = Riga_etichetta(f, dati, "LB_D_QTADIF", " Rimanenza ");
    LB_D_NUMCAR = Riga_etichetta(f, dati, "LB_D_NUMCAR", " N° Registrazione Carico");
    LB_D_NUMSCA = Riga_etichetta(f, dati, "LB_D_NUMSCA", " N° Registrazione Scarico");
    QObject::connect(CB_COSTO, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m->sviluppate && i >= 0) {
            m->scheda.Applica_base(i);
            Righe_in_buffer();
        }
    });

    auto [altri, fa] = Pagina_interna("TS_ALTRI", "Altri Dati");
    for (int i = 0; i < 3; ++i)
        ED_NOTE[i] = Riga_testo(fa, altri, ("ED_NOTE" + std::to_string(i + 1)).c_str(), i == 0 ? " Note " : "", 40);
    for (int i = 0; i < 12; ++i)
        ED_MEZZO[i] = Riga_testo(fa, altri, ("ED_MEZZO" + std::to_string(i + 1)).c_str(),
                                 i == 0 ? " Mezzi di Protezione " : "", 25);
    ED_ADDCON = Riga_testo(fa, altri, "ED_ADDCON", " Addetto al Controllo ", 30);
    ED_ADDPRO = Riga_testo(fa, altri, "ED_ADDPRO", " Addetto alla Produzione ", 30);
    auto *mezzi = new ui::ToolButton(QStringLiteral(" F5 - Carica Mezzi di Protezione di default"), altri,
                                     QStringLiteral("BTR_MEZZIPRO"));
    auto *pulizia = new ui::ToolButton(QStringLiteral(" F6 - Pulizia"), altri, QStringLiteral("BTR_PULIZIA"));
    fa->addRow(mezzi, pulizia);
    QObject::connect(mezzi, &QAbstractButton::clicked, this, [this] { BTR_MEZZIPROClick(); });
    QObject::connect(pulizia, &QAbstractButton::clicked, this, [this] { BTR_PULIZIAClick(); });
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);

    DBG_ORD = new DocumentLineGrid(TS_CORPO, QStringLiteral("DBG_ORD"));
    auto numero = [g = DBG_ORD](const char *campo, const char *titolo, int larghezza, int dec, bool denaro = false) {
        ui::GridColumn c = g->Colonna(campo, titolo, larghezza, 'N', dec);
        c.getText = [dec, denaro](const QVariant &v) {
            const double x = v.toString().trimmed().toDouble();
            return denaro ? testoSchedaImporto(x) : testoSchedaNumero(x, dec);
        };
        return c;
    };
    DBG_ORD->setColumns({DBG_ORD->Colonna("PRODOTTO", "Prodotto", 120), DBG_ORD->Colonna("DESC", "Descrizione", 260),
                         numero("QTA", "unitaria", 90, 3), numero("QTAOCC", "totale", 90, 3),
                         numero("QTADIS", "giacenza", 90, 3), DBG_ORD->Colonna("CHECK", "C", 24),
                         numero("PESO", "Peso", 70, 3), numero("COSTO", "unitario", 90, 4),
                         numero("TOTCOS", "totale", 90, 2, true)});
    DBG_ORD->removable = false;
    DBG_ORD->currentRowColor = QColor(192, 220, 192);
    DBG_ORD->onEditorKey = [this](QChar &tasto) { return Filtro_tasti_decimali(DBG_ORD, tasto); };
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) {
        const auto &righe = m->scheda.righe;
        if (!m->scheda.Abilitata() || r == 0 || r > righe.size())
            return false;
        const Riga_scheda_produzione &riga = righe[r - 1];
        if (riga.eliminato || riga.Descrittiva())
            return false;
        return campo == u"QTA" || campo == u"QTAOCC" || campo == u"COSTO";
    };
    DBG_ORD->Controlla = [this](uint32_t r, const QString &campo, QString &testo) {
        return Controlla_cella(r, campo, testo);
    };
    Pagina_corpo()->addWidget(DBG_ORD, 1);
    LB_D_TOTALE = new QLabel(TS_CORPO);
    LB_D_TOTALE->setObjectName(QStringLiteral("LB_D_TOTALE"));
    Pagina_corpo()->addWidget(LB_D_TOTALE);
    MENU_RIGHE->clear();
    Voce_menu(QStringLiteral("MENU_02"), QStringLiteral("DEL/CANCEL - Elimina Riga"), Qt::Key_Delete);
    Voce_menu(QStringLiteral("MENU_04"), QStringLiteral("F9 - Ritorna nella Pagina Principale"), Qt::Key_F9);
    MENU_RIGHE->addAction(QStringLiteral("ESC - Annulla"))->setObjectName(QStringLiteral("ESCAnnulla1"));
}

TFM_GESSCP::~TFM_GESSCP()
{
    if (FM_GESSCP == this)
        FM_GESSCP = nullptr;
}

Scheda_produzione &TFM_GESSCP::Scheda()
{
    return m->scheda;
}

Tabella &TFM_GESSCP::Buffer()
{
    return m->buffer;
}

ui::WorkGrid *TFM_GESSCP::Griglia() const
{
    return DBG_ORD;
}

bool TFM_GESSCP::Crea_tabelle_lavoro()
{
    return Apri_tabella_lavoro(m->buffer, QStringLiteral("_PRODUMO.DBF"),
                               {{"PRODOTTO", 'C', 20, 0},
                                {"DESC", 'C', 60, 0},
                                {"QTA", 'N', 16, 6},
                                {"QTAOCC", 'N', 16, 3},
                                {"QTADIS", 'N', 16, 3},
                                {"CHECK", 'C', 1, 0},
                                {"PESO", 'N', 10, 3},
                                {"COSTO", 'N', 16, 4},
                                {"TOTCOS", 'N', 16, 2},
                                {"QTADIF", 'N', 16, 3},
                                {"SCORTA", 'N', 16, 3},
                                {"RECART", 'N', 10, 0},
                                {"PUNTA", 'N', 10, 0},
                                {"ELIMINATO", 'N', 1, 0}});
}

bool TFM_GESSCP::Apri_tabelle()
{
    Stato &s = *m;
    if (!s.scheda.Apri(true))
        return false;
    if (!Apri_archivi(false, {&s.articoli, &s.produzio, &s.tab_mag, &s.depositi}, {}, s.catalogo, true))
        return false;
    s.aperte = true;
    Alla_chiusura(DBG_ORD, [st = m.get()] {
        for (Tabella *t : {&st->articoli, &st->produzio, &st->tab_mag, &st->depositi, &st->buffer})
            t->Close();
        st->aperte = false;
    });
    Elenco_depositi(s.depositi, {CB_DEPENTRATA, CB_DEPUSCITA});
    // The templates that exist replace the built-in layouts.
    if (const QString t = File_modello_stampa(QStringLiteral("Scheda produzione.RTM"), false); !t.isEmpty())
        s.modello_scheda = s.scheda_stampa.loadFromFile(t);
    if (const QString t = File_modello_stampa(QStringLiteral("Scheda produzione lista.RTM"), false); !t.isEmpty())
        s.modello_lista = s.lista_stampa.loadFromFile(t);
    s.tipo_stampa = 1;
    // The deposits only when they are on.
    for (QWidget *w : {static_cast<QWidget *>(CB_DEPENTRATA), static_cast<QWidget *>(CB_DEPUSCITA)}) {
        w->setVisible(s.scheda.depositi);
        if (QWidget *l = s.modulo ? s.modulo->labelForField(w) : nullptr)
            l->setVisible(s.scheda.depositi);
    }
    return true;
}

void TFM_GESSCP::Azzera_variabili(bool)
{
    Stato &s = *m;
    DBG_ORD->attachTable(nullptr);
    s.scheda.Nuova();
    s.sviluppate = false;
    if (s.buffer.IsOpen())
        s.buffer.Zap();
    Pulisci_campi(ME_DATA, true, true);
    RB_ANNCHI->setChecked(false);
    LB_D_TOTALE->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{AE_NUMERO, ME_DATA, ED_CODICE, AE_QTA, CB_COSTO, CB_DEPENTRATA,
                                                       CB_DEPUSCITA, BTR_NUMERO, BTR_CODICE})
        w->setEnabled(true);
    AE_QTAUTI->setVisible(false);
    s.tab_mag.Refresh();
    s.tab_mag.Go(1);
    const int prossimo = s.tab_mag.Eof() ? 1 : s.tab_mag.GetInteger("N_PRODUZ") + 1;
    Stato_nuovo(DBG_ORD, s.buffer,
                QStringLiteral(" Inserimento. N° Scheda disponibile : ") + QString::number(prossimo));
    DBG_ORD->attachTable(nullptr);
    TB_ABILITA->setVisible(false);
    TB_LISTA->setVisible(false);
    TB_ATTIVASTAMPA->setVisible(true);
    ED_CODICE->setFocus();
}

bool TFM_GESSCP::Righe_presenti()
{
    return !m->scheda.righe.empty();
}

void TFM_GESSCP::Righe_in_buffer(const std::vector<Riga_scheda_produzione> *da_stampare)
{
    Stato &s = *m;
    const bool attaccata = DBG_ORD->table() != nullptr;
    const bool solo_attive = da_stampare != nullptr;
    DBG_ORD->attachTable(nullptr);
    s.buffer.Zap();
    for (const Riga_scheda_produzione &r : da_stampare ? *da_stampare : s.scheda.righe) {
        if (solo_attive && !r.Attiva())
            continue;
        s.buffer.AppendBlank();
        s.buffer.ReplaceString("PRODOTTO", r.codice);
        s.buffer.ReplaceString("DESC", r.descrizione);
        s.buffer.ReplaceDouble("QTA", r.qta);
        s.buffer.ReplaceDouble("QTAOCC", r.qtaocc);
        s.buffer.ReplaceDouble("QTADIS", r.qtadis);
        s.buffer.ReplaceString("CHECK", r.check);
        s.buffer.ReplaceDouble("PESO", r.peso);
        s.buffer.ReplaceDouble("COSTO", r.costo);
        s.buffer.ReplaceDouble("TOTCOS", r.totcos);
        s.buffer.ReplaceLong("PUNTA", r.punta);
        s.buffer.ReplaceLong("ELIMINATO", r.eliminato ? 1 : 0);
        s.buffer.ReplaceDouble("QTADIF", r.qtadif);
        s.buffer.ReplaceDouble("SCORTA", r.scorta);
        s.buffer.ReplaceLong("RECART", r.recart);
        s.buffer.Commit();
    }
    if (attaccata)
        DBG_ORD->attachTable(&s.buffer);
    Mostra_totali();
}

void TFM_GESSCP::Mostra_totali()
{
    const Scheda_produzione &sc = m->scheda;
    LB_D_TOTALE->setText(QStringLiteral("Quantità : ") + testoSchedaNumero(sc.totale_quantita, 3) +
                         QStringLiteral("   Costo unitario : ") + testoSchedaNumero(sc.Costo_unitario(), 4) +
                         QStringLiteral("   Costo totale : ") + testoSchedaImporto(sc.totale_costo));
}

void TFM_GESSCP::Testata_in_scheda()
{
    Scheda_produzione &sc = m->scheda;
    if (!sc.Caricata())
        sc.numero = int(AE_NUMERO->value());
    sc.data = ME_DATA->date();
    sc.sigla = ED_SIGLA->text().trimmed().toUpper();
    sc.chiusa = RB_ANNCHI->isChecked();
    if (AE_QTAUTI->isVisible())
        sc.qtauti = AE_QTAUTI->value();
    sc.deposito_carico = std::max(0, CB_DEPENTRATA->currentIndex());
    sc.deposito_scarico = std::max(0, CB_DEPUSCITA->currentIndex());
    for (int i = 0; i < 3; ++i)
        sc.note[size_t(i)] = ED_NOTE[i]->text().trimmed();
    for (int i = 0; i < 12; ++i)
        sc.mezzi[size_t(i)] = ED_MEZZO[i]->text().trimmed();
    sc.addcon = ED_ADDCON->text().trimmed();
    sc.addpro = ED_ADDPRO->text().trimmed();
    if (sc.Abilitata() && m->sviluppate)
        sc.Ricalcola_quantita(AE_QTA->value());
    else if (sc.Abilitata())
        sc.quantita = AE_QTA->value();
}

bool TFM_GESSCP::Dati_Prodotto(uint32_t rec)
{
    Scheda_produzione &sc = m->scheda;
    DBG_ORD->attachTable(nullptr);
    m->sviluppate = false;
    const bool ok = sc.Scegli_prodotto(rec);
    Righe_in_buffer();
    LB_D_DESCPRO->setText(sc.descrizione_prodotto);
    LB_D_FATTORE->setText(testoSchedaNumero(sc.fattore, 3));
    ED_CODICE->setText(sc.prodotto);
    for (int i = 0; i < 12; ++i)
        ED_MEZZO[i]->setText(sc.mezzi[size_t(i)]);
    return ok;
}

void TFM_GESSCP::BTR_CODICEClick()
{
    Tabella &a = m->articoli;
    const int r = Apri_lista_articoli(a, {.codice = ED_CODICE->text().trimmed().toUpper()});
    if (r > 0 || m->scheda.prodotto.isEmpty())
        Dati_Prodotto(uint32_t(std::abs(r)));
    ED_CODICE->setFocus();
}

void TFM_GESSCP::BTR_NUMEROClick()
{
    if (m->scheda.Caricata())
        return;
    Tabella &t = m->produzio;
    if (Apri_lista_schede_produzione(t, &m->articoli, 1, true, {}, {}) > 0) {
        Carica_scheda(t.GetInteger("NUMERO"), t.GetDate("DATA"));
        return;
    }
    ED_CODICE->setFocus();
}

void TFM_GESSCP::BTR_MEZZIPROClick()
{
    const QString file = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("MezziProtezione.ini"));
    const std::filesystem::path percorso = file.toStdString();
    if (QFile::exists(file)) {
        IniFile ini(percorso);
        for (int i = 0; i < 12; ++i)
            ED_MEZZO[i]->setText(ini.readString(QStringLiteral("Protezioni"), QString::number(i + 1)));
        return;
    }
    IniFile ini;
    ini.load(percorso);
    for (int i = 0; i < 12; ++i) {
        ED_MEZZO[i]->setText(mezziSchedaDefault()[i]);
        ini.writeString(QStringLiteral("Protezioni"), QString::number(i + 1), mezziSchedaDefault()[i]);
    }
    QString errore;
    if (!ini.save(&errore))
        Mostra_messaggio(errore);
}

void TFM_GESSCP::BTR_PULIZIAClick()
{
    for (QLineEdit *e : ED_MEZZO)
        e->clear();
}

void TFM_GESSCP::TB_ABILITAClick()
{
    Scheda_produzione &sc = m->scheda;
    if (!sc.Caricata() || sc.Abilitata())
        return;
    if (!Sessione_corrente().Amministratore &&
        !Richiesta_password_amministratore(
            QString(),
            QStringLiteral("ATTENZIONE !\n\nPer modificare i dati della scheda\nbisogna inputare la password."),
            PSW_AMMINISTRATORE, QString()))
        return;
    sc.Abilita();
    for (QWidget *w : std::initializer_list<QWidget *>{AE_QTA, CB_COSTO, CB_DEPENTRATA, CB_DEPUSCITA})
        w->setEnabled(true);
    TB_ABILITA->setVisible(false);
}

bool TFM_GESSCP::Carica_scheda(int numero, const QDate &data)
{
    Stato &s = *m;
    Scheda_produzione &sc = s.scheda;
    DBG_ORD->attachTable(nullptr);
    if (!sc.Carica(numero, data)) {
        Azzera_variabili(true);
        return false;
    }
    Caricato = true;
    s.sviluppate = true;
    AE_NUMERO->setValue(sc.numero);
    ME_DATA->setDate(sc.data);
    ED_SIGLA->setText(sc.sigla);
    ED_CODICE->setText(sc.prodotto);
    LB_D_DESCPRO->setText(sc.descrizione_prodotto);
    LB_D_FATTORE->setText(testoSchedaNumero(sc.fattore, 3));
    AE_QTA->setValue(sc.quantita);
    CB_COSTO->blockSignals(true);
    CB_COSTO->setCurrentIndex(sc.base);
    CB_COSTO->blockSignals(false);
    CB_DEPENTRATA->setCurrentIndex(sc.deposito_carico);
    CB_DEPUSCITA->setCurrentIndex(sc.deposito_scarico);
    RB_ANNCHI->setChecked(sc.chiusa);
    LB_D_QTAUTI->setText(testoSchedaNumero(sc.qtauti, 3));
    AE_QTAUTI->setValue(sc.qtauti);
    LB_D_QTADIF->setText(testoSchedaNumero(sc.quantita - sc.qtauti, 3));
    LB_D_NUMCAR->setText(sc.movimento_carico ? QString::number(sc.movimento_carico) : QString());
    LB_D_NUMSCA->setText(sc.movimento_scarico ? QString::number(sc.movimento_scarico) : QString());
    for (int i = 0; i < 3; ++i)
        ED_NOTE[i]->setText(sc.note[size_t(i)]);
    for (int i = 0; i < 12; ++i)
        ED_MEZZO[i]->setText(sc.mezzi[size_t(i)]);
    ED_ADDCON->setText(sc.addcon);
    ED_ADDPRO->setText(sc.addpro);
    for (QWidget *w : std::initializer_list<QWidget *>{AE_NUMERO, ME_DATA, ED_CODICE, AE_QTA, CB_COSTO, CB_DEPENTRATA,
                                                       CB_DEPUSCITA, BTR_NUMERO, BTR_CODICE})
        w->setEnabled(false);
    Righe_in_buffer();
    Stato_pulsanti();
    SB_INFO->setPanelText(0, QStringLiteral(" Modifica Scheda n° ") + QString::number(sc.numero) +
                                 QStringLiteral(" del ") + sc.data.toString(QStringLiteral("dd.MM.yyyy")));
    ED_SIGLA->setFocus();
    return true;
}

void TFM_GESSCP::Stato_pulsanti()
{
    const Scheda_produzione &sc = m->scheda;
    const bool corpo = Nel_corpo();
    TB_CONF->setVisible(!corpo && !sc.Bloccata_altrove());
    TB_PULIZIA->setVisible(!corpo);
    TB_ELIMINA->setVisible(!corpo && sc.Caricata() && sc.qtauti == 0 && !sc.Bloccata_altrove());
    TB_ABILITA->setVisible(!corpo && sc.Caricata() && !sc.Abilitata() && !sc.Bloccata_altrove());
    TB_ATTIVASTAMPA->setVisible(!corpo);
    TB_LISTA->setVisible(corpo && !sc.Caricata());
}

bool TFM_GESSCP::Puo_entrare_corpo()
{
    Stato &s = *m;
    Scheda_produzione &sc = s.scheda;
    Testata_in_scheda();
    if (!s.sviluppate || sc.righe.empty()) {
        if (ED_CODICE->text().trimmed().toUpper() != sc.prodotto)
            sc.prodotto.clear();
        if (!sc.Esplodi()) {
            Focus(sc.campo_errore.isEmpty() ? QStringLiteral("ED_CODICE") : sc.campo_errore);
            return false;
        }
        s.sviluppate = true;
    }
    Righe_in_buffer();
    DBG_ORD->attachTable(&s.buffer);
    TB_CONF->setVisible(false);
    TB_PULIZIA->setVisible(false);
    TB_ELIMINA->setVisible(false);
    TB_ABILITA->setVisible(false);
    TB_ATTIVASTAMPA->setVisible(false);
    TB_LISTA->setVisible(!sc.Caricata());
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    DBG_ORD->goToRow(0, 0);
    return true;
}

bool TFM_GESSCP::Lascia_corpo()
{
    Scheda_produzione &sc = m->scheda;
    if (DBG_ORD->editorOpen())
        return false;
    int64_t somma = 0;
    double totale = 0;
    bool attive = false;
    for (const Riga_scheda_produzione &r : sc.righe)
        if (r.Attiva()) {
            attive = true;
            somma += int64_t(r.qta * 1000 + 1e-9);
            totale += r.qtaocc;
        }
    m->sviluppate = attive;
    if (!sc.condisfor) {
        static const int64_t buone[] = {0, 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        if (std::find(std::begin(buone), std::end(buone), somma) == std::end(buone) &&
            Chiedi_conferma(
                QStringLiteral("Attenzione ! La qtà della formula è errata. Si vuole confermare lo stesso ?"),
                QStringLiteral(" Componenti "), 292) != Si)
            return false;
        if (sc.Abilitata()) {
            AE_QTA->setValue(Arrotonda(3, totale));
            sc.Quantita_da_righe(totale);
        }
    }
    return true;
}

bool TFM_GESSCP::Tasto_righe(QKeyEvent *e)
{
    Scheda_produzione &sc = m->scheda;
    if (e->modifiers() != Qt::NoModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_F9:
        if (Vai_al_corpo(false)) {
            DBG_ORD->attachTable(nullptr);
            Stato_pulsanti();
            ED_SIGLA->setFocus();
        }
        return true;
    case Qt::Key_F4:
        if (DBG_ORD->editorOpen())
            return true;
        m->pulizia = true;
        Vai_al_corpo(false);
        m->pulizia = false;
        DBG_ORD->attachTable(nullptr);
        Azzera_variabili(true);
        return true;
    case Qt::Key_Escape:
        return !DBG_ORD->editorOpen();
    case Qt::Key_Delete: {
        // Out of the totals and back in, the weights with them.
        if (DBG_ORD->editorOpen())
            return false;
        const uint32_t r = DBG_ORD->currentRecNo();
        if (sc.Abilitata() && r >= 1 && r <= sc.righe.size()) {
            const int riga = DBG_ORD->currentIndex().row(), colonna = DBG_ORD->currentIndex().column();
            sc.righe[r - 1].eliminato = !sc.righe[r - 1].eliminato;
            sc.Ricalcola_totali();
            Righe_in_buffer();
            DBG_ORD->goToRow(riga, colonna);
        }
        return true;
    }
    default:
        return false;
    }
}

bool TFM_GESSCP::Controlla_cella(uint32_t recno, const QString &campo, QString &testo)
{
    Scheda_produzione &sc = m->scheda;
    if (recno == 0 || recno > sc.righe.size())
        return false;
    Riga_scheda_produzione &r = sc.righe[recno - 1];
    const double v = Stringa_in_numero(testo);
    if (v < 0) {
        Mostra_messaggio(campo == u"COSTO"
                             ? QStringLiteral("ATTENZIONE ! Impossibile inserire un importo minore di zero")
                             : QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
        return false;
    }
    const double f = sc.fattore, p = sc.quantita;
    if (campo == u"QTA") {
        r.qta = v;
        r.qtaocc = f > 0 ? p * (v / f) : v * p;
    } else if (campo == u"QTAOCC") {
        r.qtaocc = v;
        r.qta = p == 0 ? 0 : (f > 0 ? v * f / p : v / p);
    } else if (campo == u"COSTO") {
        r.costo = v;
    }
    if (campo != u"COSTO") {
        r.qtadif = std::max(0.0, r.qtaocc - r.qtadis);
        r.check = Segno_giacenza(r.qtadis, r.scorta, r.qtaocc);
    }
    sc.Ricalcola_totali();
    const int riga = DBG_ORD->currentIndex().row(), colonna = DBG_ORD->currentIndex().column();
    // The grid writes the typed text; the other cells of the rows follow.
    QMetaObject::invokeMethod(
        this,
        [this, riga, colonna] {
            if (DBG_ORD->table()) {
                Righe_in_buffer();
                DBG_ORD->goToRow(riga, colonna);
            }
        },
        Qt::QueuedConnection);
    testo = QString::number(campo == u"QTAOCC" ? r.qtaocc : (campo == u"QTA" ? r.qta : r.costo), 'f', 6);
    return true;
}

void TFM_GESSCP::Uscita_campo(QWidget *w)
{
    Scheda_produzione &sc = m->scheda;
    if (w == ME_DATA) {
        const QString c = Completa_data(ME_DATA->dateText());
        if (!ME_DATA->isEmptyDate() && !Controllo_data(c, false, false))
            ME_DATA->setDateText(QStringLiteral("  .  .    "));
        else
            ME_DATA->setDateText(c);
    }
    if (sc.Abilitata() && m->sviluppate)
        sc.Ricalcola_quantita(AE_QTA->value());
    if ((w == AE_NUMERO || w == ME_DATA) && !sc.Caricata()) {
        const int n = int(AE_NUMERO->value());
        if (n > 0 && ME_DATA->date().isValid() &&
            m->produzio.Seek(QStringLiteral("%1").arg(n, 6) + ME_DATA->date().toString(QStringLiteral("yyyyMMdd"))))
            Carica_scheda(n, ME_DATA->date());
        return;
    }
    if (w == ED_CODICE) {
        const QString codice = ED_CODICE->text().trimmed().toUpper();
        if (codice == sc.prodotto && !codice.isEmpty())
            return;
        const int r = codice.isEmpty() ? 0 : Trova_articolo(codice, m->articoli);
        if (r <= 0 || !Dati_Prodotto(uint32_t(r))) {
            ED_CODICE->setText(codice);
            BTR_CODICEClick();
        }
    }
}

bool TFM_GESSCP::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == DBG_ORD || DBG_ORD->isAncestorOf(w)) {
        // F4 clears from the lines too, without the formula question.
        if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier)
            return Tasto_righe(e);
        return DocumentForm::inputKeyDown(w, e);
    }
    if (e->modifiers() == Qt::NoModifier && TB_TASTI->isEnabled()) {
        if (e->key() == Qt::Key_F5) {
            BTR_MEZZIPROClick();
            return true;
        }
        if (e->key() == Qt::Key_F6) {
            BTR_PULIZIAClick();
            return true;
        }
        if (e->key() == Qt::Key_F3) {
            if (TB_ELIMINA->isVisible())
                Elimina();
            return true;
        }
    }
    return DocumentForm::inputKeyDown(w, e);
}

void TFM_GESSCP::Salva()
{
    Scheda_produzione &sc = m->scheda;
    if (!TB_CONF->isVisible() || !TB_CONF->isEnabled() || Nel_corpo())
        return;
    Testata_in_scheda();
    if (!m->sviluppate && !sc.Caricata()) {
        if (!Vai_al_corpo(true))
            return;
        Vai_al_corpo(false);
    }
    TB_TASTI->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Scheda in corso ..."));
    const bool caricata = sc.Caricata();
    // The confirmation clears the sheet: what the print shows is kept.
    const Copia_stampa copia{sc.prodotto + QStringLiteral(" / ") + sc.descrizione_prodotto,
                             sc.data,
                             sc.mezzi,
                             sc.addcon,
                             sc.addpro,
                             sc.righe};
    const bool ok = sc.Conferma();
    TB_TASTI->setEnabled(true);
    if (!ok) {
        if (!sc.campo_errore.isEmpty())
            Focus(sc.campo_errore);
        return;
    }
    if (!caricata ||
        Chiedi_conferma(QStringLiteral("Si vuole ristampare la Scheda ?"), QStringLiteral(" Stampa "), 292) == Si)
        Stampa_documento(copia);
    Azzera_variabili(true);
}

void TFM_GESSCP::Elimina()
{
    Scheda_produzione &sc = m->scheda;
    if (!sc.Caricata() || !TB_ELIMINA->isVisible())
        return;
    // The question is the sheet's own.
    if (sc.Elimina())
        Azzera_variabili(true);
}

void TFM_GESSCP::TB_ATTIVASTAMPAClick()
{
    m->tipo_stampa =
        Messaggio_pulsanti(QStringLiteral("Selezionare il tipo di lista"), QStringLiteral("Stampa"),
                           {QStringLiteral("Solo Qtà"), QStringLiteral("Qtà e Costi"), QStringLiteral("No Stampa")});
}

namespace {

void etichettaScheda(report::Report &r, const char *nome, const QString &testo)
{
    for (report::Element *e : r.elements(QString::fromLatin1(nome), report::ElementKind::Label))
        e->text = testo;
}

// The company (first record) and the rows; margins of the workstation.
bool stampaScheda(report::Report &r, Tabella &righe, const QString &documento)
{
    Tabella ditta(QStringLiteral("DITTA")), catalogo(QStringLiteral("TABM2"));
    std::unique_ptr<report::Pipeline> azienda;
    if (Apri_archivi(false, {&ditta}, {}, catalogo, false)) {
        ditta.GoTop();
        azienda = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
        r.attach(azienda.get());
    }
    Margini_postazione(r);
    righe.GoTop();
    auto dati = report::tablePipeline(QStringLiteral("PP_STAMPA"), righe);
    r.attach(dati.get());
    r.documentName = documento;
    QString errore;
    const bool ok = r.print(&errore);
    r.detach(dati.get());
    if (azienda)
        r.detach(azienda.get());
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(errore);
    return ok;
}

} // namespace

void TFM_GESSCP::Stampa_documento(const Copia_stampa &c)
{
    Stato &s = *m;
    Scheda_produzione &sc = s.scheda;
    const int tag = s.tipo_stampa == 1 ? 0 : 1;
    const QString &prodotto = c.prodotto;
    report::Report &r = s.scheda_stampa;
    if (!s.modello_scheda) {
        Colonna_layout ultima = tag == 0 ? Colonna_layout{QStringLiteral("Qta' Unitaria"), QStringLiteral("QTA"), 25,
                                                          QStringLiteral("#0.000"), true}
                                         : Colonna_layout{QStringLiteral("COSTO"), QStringLiteral("TOTCOS"), 25,
                                                          QStringLiteral("#,0.00"), true};
        r.loadFromXml(Layout_stampa_xml(
            {.titolo = QStringLiteral("SCHEDA DI PRODUZIONE"),
             .colonne = {{QStringLiteral("NOME DELLA MATERIA PRIMA"), QStringLiteral("DESC"), 80},
                         {QStringLiteral("QUANTITA' DA USARE: Kg"), QStringLiteral("QTAOCC"), 35,
                          QStringLiteral("#0.000"), true},
                         {QStringLiteral("Spunta"), QString(), 15},
                         {QStringLiteral("Qta' in %"), QStringLiteral("PESO"), 20, QStringLiteral("#0.00"), true},
                         ultima},
             .totale = QStringLiteral("QTAOCC")}));
        QStringList mezzi;
        for (const QString &x : c.mezzi)
            if (!x.isEmpty())
                mezzi << x;
        etichettaScheda(r, "LBS_INTESTAZIONE", QStringLiteral("NOME DEL PRODOTTO ") + prodotto);
        etichettaScheda(r, "LBS_INTE1",
                        QStringLiteral("Lavorazione n.   ") + QString::number(sc.numero_salvato) +
                            QStringLiteral(" del ") + c.data.toString(QStringLiteral("dd.MM.yyyy")));
        etichettaScheda(r, "LBS_INTE2",
                        QStringLiteral("MEZZI DI PROTEZIONE INDIVIDUALI CHE L'OPERATORE DEVE OBBLIGATORIAMENTEE "
                                       "INDOSSARE: ") +
                            mezzi.join(QStringLiteral(", ")));
        etichettaScheda(r, "LBS_INTE3",
                        QStringLiteral("ADDETTO AL CONTROLLO ") + c.addcon +
                            QStringLiteral("   ADDETTO ALLA PRODUZIONE ") + c.addpro);
    }
    etichettaScheda(r, "LBS_PRODOTTO", prodotto);
    r.layout().tag = tag;
    DBG_ORD->attachTable(nullptr);
    Righe_in_buffer(&c.righe);
    stampaScheda(r, s.buffer, QStringLiteral("Scheda produzione"));
}

void TFM_GESSCP::TB_LISTAClick()
{
    Stato &s = *m;
    Scheda_produzione &sc = s.scheda;
    if (DBG_ORD->editorOpen() || !Nel_corpo() || sc.Caricata())
        return;
    report::Report &r = s.lista_stampa;
    const QString prodotto = sc.prodotto + QStringLiteral(" / ") + sc.descrizione_prodotto;
    const QString qta = testoSchedaNumero(sc.condisfor ? sc.quantita : sc.totale_quantita, 3);
    if (!s.modello_lista) {
        const QString q = QStringLiteral("#0.000");
        r.loadFromXml(Layout_stampa_xml(
            {.titolo = QStringLiteral("SVILUPPO SCHEDA PRODUZIONE"),
             .colonne = {{QStringLiteral("CODICE"), QStringLiteral("PRODOTTO"), 30},
                         {QStringLiteral("DESCRIZIONE"), QStringLiteral("DESC"), 60},
                         {QStringLiteral("Unitaria"), QStringLiteral("QTA"), 20, q, true},
                         {QStringLiteral("Totale"), QStringLiteral("QTAOCC"), 22, q, true},
                         {QStringLiteral("Giacenza"), QStringLiteral("QTADIS"), 22, q, true},
                         {QStringLiteral("Differenza"), QStringLiteral("QTADIF"), 22, q, true},
                         {QStringLiteral("Scorta Minima"), QStringLiteral("SCORTA"), 22, q, true},
                         {QStringLiteral("Costo"), QStringLiteral("COSTO"), 24, QStringLiteral("#,0.0000"), true},
                         {QStringLiteral("Totale"), QStringLiteral("TOTCOS"), 24, QStringLiteral("#,0.00"), true},
                         {QStringLiteral("C"), QStringLiteral("CHECK"), 6}},
             .orizzontale = true,
             .totale = QStringLiteral("TOTCOS")}));
        etichettaScheda(r, "LBS_INTESTAZIONE", QStringLiteral("ARTICOLO ") + prodotto);
        etichettaScheda(r, "LBS_INTE1",
                        QStringLiteral("QUANTITA' ") + qta + QStringLiteral("   TIPO VALORIZZAZIONE ") +
                            CB_COSTO->currentText());
        etichettaScheda(r, "LBS_INTE2",
                        QStringLiteral("FATTORE DI CONVERSIONE ") + LB_D_FATTORE->text() +
                            QStringLiteral("   COSTO UNITARIO ") + testoSchedaNumero(sc.Costo_unitario(), 4) +
                            QStringLiteral("   COSTO TOTALE ") + testoSchedaImporto(sc.totale_costo));
    }
    etichettaScheda(r, "LBS_DATA", sc.data.toString(QStringLiteral("dd.MM.yyyy")));
    etichettaScheda(r, "LBS_ARTICOLO", prodotto);
    etichettaScheda(r, "LBS_QTA", qta);
    etichettaScheda(r, "LBS_VALORIZZAZIONE", CB_COSTO->currentText());
    etichettaScheda(r, "LBS_FATTORE", LB_D_FATTORE->text());
    etichettaScheda(r, "LBS_COSTO", testoSchedaNumero(sc.Costo_unitario(), 4));
    etichettaScheda(r, "LBS_TOTALE", testoSchedaImporto(sc.totale_costo));
    DBG_ORD->attachTable(nullptr);
    stampaScheda(r, s.buffer, QStringLiteral("Sviluppo scheda produzione"));
    DBG_ORD->attachTable(&s.buffer);
    DBG_ORD->goToRow(0, 0);
}

} // namespace vorn

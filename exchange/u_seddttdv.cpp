#include "exchange/u_seddttdv.h"

#include "exchange/stampa_scambi.h"
#include "exchange/tasti_scambi.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/scambio/ddt_vettore.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/services.h"
#include "selezioni/selezione_documenti.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vorn {

TFM_SEDDTTDV *FM_SEDDTTDV = nullptr;

const QString TFM_SEDDTTDV::Filtro_causali =
    QStringLiteral("UPPER(TIPO) $ \"BY\" .AND. UPPER(CLI_FOR)=\"C\" .AND. UPPER(BOLLA_DAFT)=\"E\" .AND. CONTA_BL>=1 "
                   ".AND. CONTA_BL<=5");
const QString TFM_SEDDTTDV::Filtro_causali_sql =
    QStringLiteral("(UPPER(TIPO) IN ('B','Y')) AND UPPER(CLI_FOR)='C' AND UPPER(BOLLA_DAFT)='E' AND CONTA_BL>=1 AND "
                   "CONTA_BL<=5");

struct TFM_SEDDTTDV::Impl
{
    Tabella bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")}, causamag{QStringLiteral("CAUSAMAG")},
        clienti{QStringLiteral("CLIENTI")}, ditta{QStringLiteral("DITTA")};
    Tabella righe{QStringLiteral("_DDTXVET")};
    int causale = 0; // the accepted causal
};

TFM_SEDDTTDV::TFM_SEDDTTDV(QWidget *owner)
    : Form_scambi(owner, QStringLiteral("FM_SEDDTTDV")), m(std::make_unique<Impl>())
{
    setWindowTitle(QStringLiteral(" DDT - Trasferimento documenti a vettore"));
    setStayOnTop(true);
    auto *v = new QVBoxLayout(this);
    v->addWidget(
        Barra_scambi(this, {{&TB_EXIT, "TB_EXIT", QStringLiteral(" Uscita"), {}, [this] { close(); }},
                            {&TB_PULIZIA, "TB_PULIZIA", QStringLiteral(" F4 - Pulizia"),
                             QStringLiteral("F4 - Pulizia video"), [this] { Azzera_variabili(); }},
                            {&TB_GENERA, "TB_GENERA", QStringLiteral(" F10 - Conferma"),
                             QStringLiteral("F10 - Conferma il trasferimento"), [this] { TB_GENERAClick(); }}}));

    auto *gruppo = new QGroupBox(QStringLiteral(" Selezione documenti "), this);
    auto *f = new QFormLayout(gruppo);
    const auto riga = Righe_scambi(f);
    ME_DATAELAB = new ui::DateEdit(gruppo, QStringLiteral("ME_DATAELAB"));
    riga(QStringLiteral("Data elaborazione"), {ME_DATAELAB});
    selezione = std::make_unique<Selezione_documenti>(gruppo, riga);
    ED_SIGLA = new ui::CodeEdit(gruppo, QStringLiteral("ED_SIGLA"), 3);
    riga(QStringLiteral("Sigla"), {ED_SIGLA});
    AE_CODCAUSA = new ui::AlignEdit(gruppo, QStringLiteral("AE_CODCAUSA"));
    AE_CODCAUSA->setMaxLength(3);
    AE_CODCAUSA->setNegativo(false);
    BTR_CAUSALE = new ui::LookupButton(gruppo, QStringLiteral("BTR_CAUSALE"));
    BTR_CAUSALE->setToolTip(QStringLiteral("Ricerca la causale"));
    BTR_CAUSALE->setFocusPolicy(Qt::NoFocus);
    connect(BTR_CAUSALE, &QToolButton::clicked, this, [this] { BTR_CAUSALEClick(); });
    LB_D_CAUSALE = new ui::DescLabel(gruppo, QStringLiteral("LB_D_CAUSALE"));
    LB_D_CAUSALE->setMinimumWidth(300);
    riga(QStringLiteral("Causale"), {AE_CODCAUSA, BTR_CAUSALE, LB_D_CAUSALE});
    v->addWidget(gruppo);
    v->addStretch();
    SB_INFO = new ui::StatusBar(this);
    SB_INFO->setPanels({360, 200});
    v->addWidget(SB_INFO);
    resize(640, 380);
    Tasti_scambi([this] { Azzera_variabili(); }, [this] { TB_GENERAClick(); });
    onClose([this] { m->righe.Close(); });
}

TFM_SEDDTTDV::~TFM_SEDDTTDV()
{
    finishClose();
}

Tabella &TFM_SEDDTTDV::Righe()
{
    return m->righe;
}

bool TFM_SEDDTTDV::formShow()
{
    const QString area = Sessione_corrente().Area_comune_2;
    Tabella t;
    if (!Crea_tabella_lavoro(t, Struttura_ddt_vettore(area, QStringLiteral("_DDTXVET.DBF"))))
        return false;
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&m->bolle, &m->bolmov, &m->causamag, &m->clienti, &m->ditta}, {}, catalogo, true) ||
        !Apri_file_tabella(m->righe, true, QStringLiteral("_DDTXVET.DBF"), {}, area, true))
        return false;
    Azzera_variabili();
    return true;
}

void TFM_SEDDTTDV::Azzera_variabili()
{
    QApplication::restoreOverrideCursor();
    Ripristina_ambiente_tabelle();
    try {
        m->righe.Zap();
        Pulisci_form(this);
        m->causale = 0;
        selezione->Azzera(m->bolle);
        selezione->Date_da_testate(m->bolle, 5);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    ME_DATAELAB->setDate(Oggi());
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    ME_DATAELAB->setFocus();
}

void TFM_SEDDTTDV::Uscita_causale()
{
    const int codice = Stringa_in_intero(AE_CODCAUSA->text());
    if (codice == m->causale && codice > 0)
        return;
    if (codice <= 0) {
        m->causale = 0;
        AE_CODCAUSA->clear();
        LB_D_CAUSALE->clear();
        return;
    }
    QString descrizione;
    if (Cerca_causale(codice, descrizione, false, &m->causamag, Filtro_causali, Filtro_causali_sql) > 0) {
        m->causale = codice;
        LB_D_CAUSALE->setText(descrizione.trimmed());
    } else {
        BTR_CAUSALEClick();
    }
}

void TFM_SEDDTTDV::BTR_CAUSALEClick()
{
    QString descrizione;
    const int r = Cerca_causale(Stringa_in_intero(AE_CODCAUSA->text()), descrizione, true, &m->causamag, Filtro_causali,
                                Filtro_causali_sql, 300);
    m->causale = r > 0 ? r : 0;
    AE_CODCAUSA->setText(r > 0 ? QString::number(r) : QString());
    LB_D_CAUSALE->setText(r > 0 ? descrizione.trimmed() : QString());
    AE_CODCAUSA->setFocus();
}

void TFM_SEDDTTDV::TB_GENERAClick()
{
    if (!selezione->Controlli())
        return;
    if (m->causale <= 0 || Stringa_in_intero(AE_CODCAUSA->text()) != m->causale) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la causale."));
        AE_CODCAUSA->setFocus();
        return;
    }
    if (Chiedi_conferma(QStringLiteral("Trasferimento documenti a vettore. Confermi ?"), QStringLiteral(" DDT "),
                        292) != Si) {
        Azzera_variabili();
        return;
    }
    const Selezione_documenti::Limiti l = selezione->Limiti_effettivi();
    Esito_ddt_vettore esito;
    try {
        Avanzamento_barra barra(SB_INFO);
        Operazione_lunga op(&barra, QStringLiteral(" Trasferimento DDT a Vettore"));
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        esito = Raccogli_ddt_vettore(
            {m->bolle, m->bolmov, m->clienti}, m->righe,
            {.dal = l.dal,
             .al = l.al,
             .numero_da = l.da,
             .numero_a = l.a,
             .sigla = ED_SIGLA->text().trimmed(),
             .causale = m->causale},
            [&op] { return op.abbandonato(); },
            [&op](int numero, const QString &mancante) {
                op.mostra(QStringLiteral(" DDT N° ") + QString::number(numero), 1);
                if (!mancante.isEmpty())
                    Mostra_messaggio(mancante);
            });
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        Azzera_variabili();
        return;
    }
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    if (esito.abbandonato) {
        Azzera_variabili();
        return;
    }
    if (esito.righe == 0) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Documenti da trasferire inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    static const Layout_stampa layout; // the rows' pipeline; the layout is the form's own
    Stampa_lavoro_scambi({.righe = m->righe,
                          .layout = layout,
                          .modello = QStringLiteral("DDT - Trasferimento a vettore.RTM"),
                          .intestazione = QStringLiteral("Data elaborazione : ") + ME_DATAELAB->dateText(),
                          .documento = QStringLiteral("Trasferimento DDT a vettore"),
                          .etichette = {{QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText()}},
                          .proprio = Layout_interno()});
    SB_INFO->setPanelText(0, QStringLiteral(" Generazione file in corso. Attendere ..."));
    const QString file = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("DDTTRA.TXT"));
    QString errore;
    if (!Scrivi_file_ddt_vettore(m->righe, file, errore)) {
        Mostra_messaggio(errore);
    } else {
        const QString archivio =
            ui::fileDialogs().saveFile(QStringLiteral("Salva"), QStringLiteral("DDTTRA.ZIP"), QString(), nullptr);
        if (archivio.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Si è deciso di non salvare il file \"DDTTRA.ZIP\""));
        else if (!Comprimi_file_ddt_vettore(file, archivio, errore))
            Mostra_messaggio(errore);
        Mostra_messaggio(QStringLiteral("Operazione terminata."));
    }
    SB_INFO->setPanelText(0, QString());
    Azzera_variabili();
}

QByteArray TFM_SEDDTTDV::Layout_interno()
{
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="DDT - Trasferimento a vettore" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="NUMERO,DATA,RAG_SOC,ARTICOLO,DESC,QTA"/>
 <group name="GR_DDT" breakOn="STR(PP_STAMPA.NUMERO,6)"/>
 <band kind="pageHeader" height="42">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="120" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="120" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="120" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="120" h="4.5" expression='"P.IVA " + PP_DITTA.DI_PARTITA'/>
  <sysvar name="SV_PAGINA" x="140" y="0" w="50" h="5" align="right"><text>pageofpages</text></sysvar>
  <label name="LBS_TITOLO" x="0" y="21" w="190" h="7" size="12" bold="1" align="center"><text>TRASFERIMENTO DDT A VETTORE</text></label>
  <label name="LBS_ELAB" x="60" y="28" w="40" h="4.5" align="right"><text>Data elaborazione :</text></label>
  <label name="LBS_DATAELAB" x="101" y="28" w="30" h="4.5" bold="1"><text></text></label>
  <label name="LBS_DDT" x="0" y="32" w="42" h="4.5" bold="1" align="center"><text>DDT</text></label>
  <label name="LBS_NUMERO" x="0" y="36.5" w="16" h="4.5" bold="1" align="right"><text>numero</text></label>
  <label name="LBS_DATA" x="18" y="36.5" w="24" h="4.5" bold="1"><text>data</text></label>
  <label name="LBS_CLIENTE" x="44" y="36.5" w="50" h="4.5" bold="1"><text>CLIENTE</text></label>
  <label name="LBS_ARTICOLO" x="96" y="32" w="72" h="4.5" bold="1" align="center"><text>ARTICOLO</text></label>
  <label name="LBS_CODICE" x="96" y="36.5" w="28" h="4.5" bold="1"><text>codice</text></label>
  <label name="LBS_DESC" x="126" y="36.5" w="42" h="4.5" bold="1"><text>descrizione</text></label>
  <label name="LBS_QTA" x="170" y="36.5" w="20" h="4.5" bold="1" align="right"><text>QTA'</text></label>
  <line name="LN_TESTA" x="0" y="41.2" w="190" h="0.3"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_NUMERO" x="0" y="0.5" w="16" h="4.5" bold="1" pipeline="PP_STAMPA" field="NUMERO" format="0" align="right" blankWhenZero="1" firstOfGroup="GR_DDT"/>
  <field name="DB_DATA" x="18" y="0.5" w="24" h="4.5" pipeline="PP_STAMPA" field="DATA" blankWhenZero="1" firstOfGroup="GR_DDT"/>
  <field name="DB_RAG_SOC" x="44" y="0.5" w="50" h="4.5" pipeline="PP_STAMPA" field="RAG_SOC" firstOfGroup="GR_DDT"/>
  <field name="DB_ARTICOLO" x="96" y="0.5" w="28" h="4.5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESC" x="126" y="0.5" w="42" h="4.5" pipeline="PP_STAMPA" field="DESC"/>
  <field name="DB_QTA" x="170" y="0.5" w="20" h="4.5" pipeline="PP_STAMPA" field="QTA" format="#,0.###" align="right" blankWhenZero="1"/>
 </band>
 <band kind="groupFooter" group="GR_DDT" height="2">
  <line name="LN_DDT" x="0" y="1" w="190" h="0.2"/>
 </band>
</report>
)~");
}

void TFM_SEDDTTDV::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e || e->text() == m_entrata)
        return;
    if (w == AE_CODCAUSA) {
        Uscita_causale();
        return;
    }
    Uscita_campo_data(w, m_entrata);
}

} // namespace vorn

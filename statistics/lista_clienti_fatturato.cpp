#include "statistics/lista_clienti_fatturato.h"

#include "reports/lista_selezione.h"
#include "reports/selezione_conti.h"
#include "statistics/esporta_cartella.h"
#include "statistics/etichette_clienti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/statistiche/cartella_statistica.h"
#include "lib/statistiche/percentuali.h"
#include "lib/statistiche/stampa_statistica.h"
#include "platform/report/pipeline.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace vorn {

QString Testo_percentuale_liste(double x)
{
    const double v = Arrotonda(2, x);
    if (v == 0)
        return {};
    QString t = QString::number(v, 'f', 2);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t.replace(u'.', u',') + u'%';
}

double Percentuale_liste(double a, double b)
{
    return Arrotonda(2, Scostamento_percentuale(a, b));
}

struct Lista_clienti_fatturato::Dati
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella clienti{QStringLiteral("CLIENTI")};
    QString modello; // the form's own template (without costs)
};

Lista_clienti_fatturato::Lista_clienti_fatturato(QWidget *owner, Configurazione_statistica conf,
                                                 Pagina_clienti_fatturato pagina)
    : Statistica_base(owner, std::move(conf)), m_pagina(std::move(pagina)), d(std::make_unique<Dati>()),
      m_filtri(std::make_unique<Filtri_conti>(this))
{
    d->modello = Configurazione().modello;
    Accanto(ME_DATAELAB, Image4);
    Campi_cliente(&d->clienti);
    auto filtro = [this](const char *nome, const QString &titolo, int larghezza, ui::DescLabel **descrizione) {
        const QString n = QString::fromLatin1(nome);
        QLineEdit *e = n.startsWith(u"AE_") ? static_cast<QLineEdit *>(Numero(nome, larghezza))
                                            : static_cast<QLineEdit *>(new ui::CodeEdit(dxTS_DATI, n, larghezza));
        const Filtri_conti::Filtro *f = Filtri_conti::Cerca_filtro(n);
        auto *b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(f->pulsante));
        b->setToolTip(QString::fromLatin1(f->suggerimento));
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, [this, n] { m_filtri->Lista(n); });
        *descrizione = Descrizione(("LB_D_" + n.mid(3)).toLatin1().constData());
        Riga(titolo, {e, b, *descrizione});
        return e;
    };
    ED_CODISO = static_cast<ui::CodeEdit *>(filtro("ED_CODISO", QStringLiteral("Codice Iso"), 2, &LB_D_CODISO));
    ED_STATUS = static_cast<ui::CodeEdit *>(filtro("ED_STATUS", QStringLiteral("Status"), 2, &LB_D_STATUS));
    ED_GRUPPO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_GRUPPO"), 12);
    Riga(QStringLiteral("Gruppo"), {ED_GRUPPO});
    AE_COD_REG = static_cast<ui::AlignEdit *>(filtro("AE_COD_REG", QStringLiteral("Regione"), 4, &LB_D_COD_REG));
    AE_COD_AGE = static_cast<ui::AlignEdit *>(filtro("AE_COD_AGE", QStringLiteral("Agente"), 4, &LB_D_COD_AGE));
    ED_CATEGORIA = static_cast<ui::CodeEdit *>(filtro("ED_CATEGORIA", QStringLiteral("Categoria"), 2, &LB_D_CATEGORIA));
    AE_COD_ZON = static_cast<ui::AlignEdit *>(filtro("AE_COD_ZON", QStringLiteral("Zona"), 4, &LB_D_COD_ZON));
    ED_PROV = static_cast<ui::CodeEdit *>(filtro("ED_PROV", QStringLiteral("Provincia"), 2, &LB_D_PROV));
    ED_DACAP = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_DACAP"), 5);
    ED_ACAP = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ACAP"), 5);
    Riga(m_pagina.da_cap, {ED_DACAP});
    Riga(m_pagina.a_cap, {ED_ACAP});
    Campi_periodo(m_pagina.da_data, m_pagina.a_data);

    auto combo = [this](const char *nome, const QString &titolo, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        Riga(titolo, {c});
        return c;
    };
    CB_DOC = combo("CB_DOC", QStringLiteral("Selezione documenti"),
                   {QStringLiteral("Tutti"), QStringLiteral("da Fatture"), QStringLiteral("da Vendite al dettaglio"),
                    QStringLiteral("da Ricevute FIscali")});
    if (m_pagina.tipo_lista)
        CB_TIPOLISTA = combo("CB_TIPOLISTA", QStringLiteral("Tipo lista"),
                             {QStringLiteral("Solo voci movimentate"), QStringLiteral("Tutti")});
    if (m_pagina.merce)
        CB_MERCE = combo("CB_MERCE", QStringLiteral("Considera fatturato"),
                         {QStringLiteral("su Merce"), QStringLiteral("su Merce + Spese/Altro")});
    if (m_pagina.riporto) {
        CB_FATTURATO = combo("CB_FATTURATO", QStringLiteral("Riporto Fatturato"),
                             {QStringLiteral("anno corrente"), QStringLiteral("anno correnre e precedente completo"),
                              QStringLiteral("anno correnre e precedente mensile")});
        QObject::connect(CB_FATTURATO, &QComboBox::currentIndexChanged, this, [this] { Scegli_modello(); });
    }
    if (m_pagina.costo) {
        CB_COSTO = combo("CB_COSTO", QStringLiteral("Costo del fatturato"),
                         {QStringLiteral("Nessuno"), QStringLiteral("Ultimo o Medio"), QStringLiteral("Medio o Ultimo"),
                          QStringLiteral("Ultimo"), QStringLiteral("Medio")});
        QObject::connect(CB_COSTO, &QComboBox::currentIndexChanged, this, [this] { Scegli_modello(); });
    }
    if (m_pagina.costo_qta)
        CB_QTA =
            combo("CB_QTA", QStringLiteral("Costo su Qtà"),
                  {QStringLiteral("Totale"), QStringLiteral("Esclude le qtà ad importo Zero, Omaggi, Garanzie ...")});
    Campi_livelli(Voci_liste_clienti(), Regole_liste_clienti(), QStringLiteral(" Raggruppamenti "));
    Salto(CB_RAG[3], ME_DATAELAB);
}

Lista_clienti_fatturato::~Lista_clienti_fatturato() = default;

bool Lista_clienti_fatturato::Apri_tabelle()
{
    if (!Apri_archivi(false, {&d->clienti}, {}, d->catalogo, true))
        return false;
    if (m_pagina.tab_mag) {
        Tabella tab_mag(QStringLiteral("TAB_MAG"));
        if (!Apri_tabella(tab_mag, false))
            return false;
        tab_mag.GoTop();
        Prezzi_ivati = !tab_mag.Eof() && tab_mag.GetTrimString("SCORPORO").toUpper() == u"S";
        Costi_per_tutti = !tab_mag.Eof() && tab_mag.GetTrimString("ATINPTOT").toUpper() == u"S";
        tab_mag.Close();
    }
    return true;
}

QWidget *Lista_clienti_fatturato::Primo_campo() const
{
    return ME_DATAELAB;
}

void Lista_clienti_fatturato::Uscita_campo(QWidget *w, bool cambiato)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        m_filtri->Uscita(e, cambiato);
}

void Lista_clienti_fatturato::Azzera_variabili()
{
    Statistica_base::Azzera_variabili();
    Pulisci_filtri_clienti(*this);
    if (!CB_DOC)
        return;
    for (QComboBox *c :
         {static_cast<QComboBox *>(CB_TIPOLISTA), static_cast<QComboBox *>(CB_MERCE),
          static_cast<QComboBox *>(CB_COSTO), static_cast<QComboBox *>(CB_QTA), static_cast<QComboBox *>(CB_FATTURATO),
          static_cast<QComboBox *>(CB_RAG[0]), static_cast<QComboBox *>(CB_RAG[1]), static_cast<QComboBox *>(CB_RAG[2]),
          static_cast<QComboBox *>(CB_RAG[3])})
        if (c)
            c->setCurrentIndex(0);
    CB_DOC->setCurrentIndex(1);
    // The lists without a default period start with blank dates.
    if (!Configurazione().date_anno) {
        ME_DATAINI->clear();
        ME_DATAFIN->clear();
    }
    Scegli_modello();
    ME_DATAELAB->setDate(QDate::currentDate());
    ME_DATAELAB->setFocus();
}

void Lista_clienti_fatturato::Scegli_modello()
{
    if (m_pagina.modello_costi.isEmpty())
        return;
    // The costs, or the previous year month by month, take the other template.
    const bool altro = CB_COSTO ? CB_COSTO->currentIndex() > 0 : CB_FATTURATO && CB_FATTURATO->currentIndex() == 2;
    const QString nome = altro ? m_pagina.modello_costi : d->modello;
    Cambia_modello(nome, [nome] { return Layout_statistica(nome); }, {});
}

void Lista_clienti_fatturato::Image4DblClick()
{
    Scegli_modello();
    Statistica_base::Image4DblClick();
}

int Lista_clienti_fatturato::Numero_voce(Livello l)
{
    const std::vector<Livello> &t = Voci_liste_clienti().tipi;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] == l)
            return int(i) + 1;
    return 0;
}

QString Lista_clienti_fatturato::Titolo_livello(Livello l)
{
    switch (l) {
    case Livello::Disattivato:
        return {};
    case Livello::Cliente_dati_completi:
    case Livello::Cliente_ragione:
        return QStringLiteral("Cliente");
    case Livello::Regione_provincia:
        return QStringLiteral("Regione");
    case Livello::Agente_documento:
        return QStringLiteral("Agente");
    default:
        return Tipo_di(l).voce;
    }
}

bool Lista_clienti_fatturato::Controlla_livelli_pagina()
{
    const Voci_livelli voci = Voci_liste_clienti();
    for (int i = 0; i < 4; ++i)
        Livelli[size_t(i)] = voci.Tipo(i, CB_RAG[size_t(i)]->currentIndex());
    const Esito_livelli e = Controlla_livelli(Livelli, Regole_liste_clienti());
    if (!e.ok()) {
        Mostra_messaggio(e.messaggio);
        CB_RAG[0]->setFocus();
        return false;
    }
    Numero_livelli = vorn::Numero_livelli(Livelli);
    return true;
}

bool Lista_clienti_fatturato::Diritto_costi()
{
    if (!CB_COSTO || CB_COSTO->currentIndex() == 0 || Costi_per_tutti || Sessione_corrente().Amministratore)
        return true;
    return Richiesta_password_amministratore(
        {},
        QStringLiteral("ATTENZIONE !\n\nUtente non abilitato ad alcune operazioni.\n\nPer effettuare la lista con la "
                       "specifica del Costo Fatturato\ne relativa % di Margine bisogna inputare la Password."),
        PSW_AMMINISTRATORE, {});
}

Richiesta_liste_clienti Lista_clienti_fatturato::Richiesta() const
{
    Richiesta_liste_clienti r;
    r.livelli = Livelli;
    static constexpr std::array kDocumentiListe{Documenti_fatturato::Tutti, Documenti_fatturato::Fatture,
                                                Documenti_fatturato::Vendite_dettaglio, Documenti_fatturato::Ricevute};
    r.documenti = kDocumentiListe[size_t(std::clamp(CB_DOC->currentIndex(), 0, 3))];
    r.mmcc = Mmcc();
    r.ssss = Ssss();
    auto testo = [](const QLineEdit *e) { return e->text().trimmed().toUpper(); };
    r.filtri = {.codiso = testo(ED_CODISO),
                .status = testo(ED_STATUS),
                .gruppo = testo(ED_GRUPPO),
                .categoria = testo(ED_CATEGORIA),
                .provincia = testo(ED_PROV),
                .dacap = testo(ED_DACAP),
                .acap = testo(ED_ACAP),
                .regione = Stringa_in_intero(AE_COD_REG->text()),
                .zona = Stringa_in_intero(AE_COD_ZON->text()),
                .agente = Stringa_in_intero(AE_COD_AGE->text())};
    r.tutti = CB_TIPOLISTA && CB_TIPOLISTA->currentIndex() == 1;
    r.merce_e_spese = CB_MERCE && CB_MERCE->currentIndex() == 1;
    if (CB_COSTO)
        r.costo = static_cast<Scelta_costo>(std::clamp(CB_COSTO->currentIndex(), 0, 4));
    r.prezzi_ivati = Prezzi_ivati;
    r.quantita_merce = CB_QTA && CB_QTA->currentIndex() == 1;
    r.riporto = CB_FATTURATO ? CB_FATTURATO->currentIndex() : 0;
    r.anno_lavoro = Sessione_corrente().Anno_lavoro > 0 ? Sessione_corrente().Anno_lavoro : Anno_elaborazione;
    return r;
}

bool Lista_clienti_fatturato::Passi(Catena_liste_clienti c, std::vector<Passo_statistica> &passi)
{
    Dati_completi = c.dati_completi;
    if (!c.avvisi.isEmpty())
        Mostra_messaggio(c.avvisi);
    for (Fase_fatturati &f : c.fasi)
        passi.push_back({f.stato, std::move(f.righe), std::move(f.valori), std::move(f.tipi), f.fase});
    return true;
}

std::vector<std::pair<QString, QString>> Lista_clienti_fatturato::Etichette() const
{
    const auto [inte1, inte2] = Filtri_stampa_clienti(*this);
    QStringList titoli;
    for (int i = 0; i < Numero_livelli; ++i)
        titoli << CB_RAG[size_t(i)]->currentText();
    const QString dal = Data_iniziale.isValid() ? Data_iniziale.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const QString al = Data_finale.isValid() ? Data_finale.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const QString anno = QString::number(Anno_elaborazione);
    QString periodo;
    if (!dal.isEmpty())
        periodo = QStringLiteral("Periodo ") + anno + QStringLiteral(" - dal ") + dal +
                  (al.isEmpty() ? QString() : QStringLiteral(" al ") + al);
    else if (!al.isEmpty())
        periodo = QStringLiteral("Periodo ") + anno + QStringLiteral(" - fino al ") + al;
    QString precedente;
    if (!dal.isEmpty() && !al.isEmpty())
        precedente = Stesso_periodo ? QStringLiteral("Anni precedenti : stesso periodo")
                                    : QStringLiteral("Anni precedenti : periodo completo");
    return {{QStringLiteral("LBS_INTESTAZIONE"), QStringLiteral("per ") + titoli.join(QStringLiteral(" + "))},
            {QStringLiteral("LBS_INTE1"), inte1},
            {QStringLiteral("LBS_INTE2"), inte2},
            {QStringLiteral("LBS_PERIODO"), periodo},
            {QStringLiteral("LBS_PERIODOPRE"), precedente},
            {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->text()}};
}

Contratto_stampa_statistica Lista_clienti_fatturato::Contratto() const
{
    Contratto_stampa_statistica c;
    for (int i = 0; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        const int n = Numero_voce(l);
        QString prefisso = Tipo_di(l).prefisso_stampa;
        if (l == Livello::Categoria)
            prefisso = QStringLiteral("Categoria ");
        else if (l == Livello::Sigla_documento)
            prefisso = QStringLiteral("Sigla Documento : ");
        else if (l == Livello::Codice_iso)
            prefisso = QStringLiteral("Codice ISO : ");
        c.livelli.push_back(
            {.tipo = n, .prefisso = prefisso, .cliente = l == Livello::Cliente_dati_completi && Dati_completi});
    }
    c.anno = Anno_elaborazione;
    const Livello ultimo = Livelli[size_t(Numero_livelli - 1)];
    c.descrizione = Titolo_livello(ultimo) == u"Codice Iso" ? QStringLiteral("Codice ISO") : Titolo_livello(ultimo);
    c.etichette = Etichette();
    return c;
}

void Lista_clienti_fatturato::Prepara_stampa(report::Report &r)
{
    Applica_contratto_stampa(r, Contratto());
}

std::unique_ptr<report::Pipeline> Lista_clienti_fatturato::Pipeline_righe()
{
    Righe_esecuzione().first();
    return Pipeline_stampa_statistica(QStringLiteral("PP_STAMPA"), Righe_esecuzione(), Contratto());
}

void Lista_clienti_fatturato::TB_EXCELClick()
{
    Esporta_cartella_statistica(*this, Righe_esecuzione(), Piano_cartella(), m_pagina.file_excel);
}

} // namespace vorn

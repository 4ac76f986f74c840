// The save of the contract form: " Salva" (F10), " Aggiorna", " Fattura".
// The checks and the writes are Salva_contratto's; the form gathers its
// controls and the state it accepted, shows the page and field a refusal
// names, and goes on to a new contract, the same one again or the invoice.

#include "contracts/u_gescon.h"

#include "lib/archivi/archivi.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/contratti/registrazione_contratto.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace vorn {

namespace {

QString sesso(const QString &voce)
{
    if (voce == u"Maschio")
        return QStringLiteral("M");
    if (voce == u"Femmina")
        return QStringLiteral("F");
    return {};
}

QString persona(const QString &voce)
{
    if (voce == u"Fisica")
        return QStringLiteral("F");
    if (voce == u"Fisica titolare di P.Iva")
        return QStringLiteral("I");
    if (voce == u"Giuridica")
        return QStringLiteral("G");
    if (voce == u"Fisica non residente")
        return QStringLiteral("N");
    if (voce == u"Giuridica non residente")
        return QStringLiteral("R");
    return {};
}

// The one invoice causal the filter takes, 0 with none or several; the
// causal TAB_MAG CAUCONACC is never proposed.
int causaleFattura(Contratto_vendita &c, const QString &filtro)
{
    Tabella &mag = c.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const uint32_t esclusa = mag.Eof() ? 0 : uint32_t(std::max(0, mag.GetInteger("CAUCONACC")));
    Tabella &causamag = c.Tabella_di(QStringLiteral("CAUSAMAG"));
    causamag.Refresh();
    int trovate = 0;
    uint32_t ultima = 0;
    try {
        for (uint32_t r = 1; r <= causamag.RecCount(); ++r) {
            Togli_messaggio_in_coda();
            causamag.Go(r);
            if (causamag.IsDeleted() || r == esclusa || !causamag.EvalLogical(filtro))
                continue;
            ++trovate;
            ultima = r;
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        trovate = 0;
    }
    causamag.GoTop();
    return trovate == 1 ? int(ultima) : 0;
}

} // namespace

void TFM_GESCON::Collega_salvataggio()
{
    QObject::connect(TB_CONFMOD, &QAbstractButton::clicked, this, [this] { TB_CONFClick(TB_CONFMOD); });
    QObject::connect(TB_FATTURA, &QAbstractButton::clicked, this, [this] { TB_CONFClick(TB_FATTURA); });
    QObject::connect(TB_ELIMINA, &QAbstractButton::clicked, this, [this] { TB_ELIMINAClick(); });
}

void TFM_GESCON::Salva()
{
    TB_CONFClick(TB_CONF);
}

QHash<QString, QVariant> TFM_GESCON::Valori_salvataggio() const
{
    QHash<QString, QVariant> v = Valori_controlli();
    for (ui::DateEdit *d : findChildren<ui::DateEdit *>())
        if (d->objectName().startsWith(u"ME_"))
            v.insert(d->objectName().mid(3), d->date());
    for (QCheckBox *b : findChildren<QCheckBox *>())
        if (b->objectName().startsWith(u"RB_"))
            v.insert(b->objectName().mid(3), b->isChecked() ? QStringLiteral("X") : QString());
    v.insert(QStringLiteral("DATA_DIGITATA"), ME_DATA->dateText());
    v.insert(QStringLiteral("LISTINO"), double(CB_LISTINO->currentIndex() + 1));
    v.insert(QStringLiteral("SESSO"), sesso(CB_SESSO->currentText()));
    v.insert(QStringLiteral("PERSONA_FG"), persona(CB_PERSONA_FG->currentText()));
    v.insert(QStringLiteral("SCONTO"), Percentuale_sconto());
    return v;
}

void TFM_GESCON::TB_CONFClick(QWidget *pulsante)
{
    if (!TB_CONF->isEnabled())
        return;
    TB_CONF->setEnabled(false);
    Contratto_vendita &c = Contratto();
    const auto fine = [this] { TB_CONF->setEnabled(true); };
    const auto ferma = [&](const QString &messaggio, QWidget *campo) {
        if (!messaggio.isEmpty())
            Mostra_messaggio(messaggio);
        Mostra_pagina(QStringLiteral("dxTS_DATI"));
        if (campo)
            campo->setFocus();
        fine();
    };
    Tabella &con = c.Tabella_di(QStringLiteral("TAB_CON"));
    con.Refresh();
    con.GoTop();
    const bool targa_obbligatoria = !con.Eof() && con.GetString("SIGLA").startsWith(u"**");
    if (ED_SIGLA->text().trimmed().isEmpty() && !Regola_sigla().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la Sigla."), ED_SIGLA);
    const bool fattura = pulsante == TB_FATTURA;
    const bool chiuso = c.Caricato() && c.Chiuso();
    if (chiuso || fattura) {
        if (fattura && !chiuso) {
            const QString telaio = ED_TELAIO->text().trimmed();
            if (telaio.isEmpty() || telaio.toUpper() != Stato_salvataggio().telaio.trimmed().toUpper() ||
                Stato_salvataggio().record_telaio == 0)
                return ferma(QStringLiteral("ATTENZIONE ! Telaio errato o non selezionato"), ED_SIGLA);
        }
        if (ED_MTARGA->text().trimmed().isEmpty() && targa_obbligatoria)
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare la Targa."), ED_MTARGA);
    }
    if (!chiuso)
        Togli_permuta_assente();
    const QString stato_prima = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Contratto in corso ..."));
    std::optional<ui::BusyCursor> clessidra(std::in_place);
    Esito_contratto e;
    Stato_contratto stato = Stato_salvataggio();
    stato.fattura_richiesta = fattura;
    stato.proponi_scheda_officina = pulsante == TB_CONF && Opzione_officina();
    stato.avanzamento = [this](const QString &testo) {
        SB_INFO->setPanelText(0, testo);
        SB_INFO->repaintNow();
    };
    const bool ok = Salva_contratto(c, Valori_salvataggio(), stato, false, e);
    clessidra.reset();
    SB_INFO->setPanelText(0, stato_prima);
    // The fiscal code as the check gave it back.
    if (!e.codice_fiscale.isEmpty())
        Imposta_testo(QStringLiteral("ED_COD_FISCAL"), e.codice_fiscale);
    if (!ok) {
        // A known customer's blank name is put back.
        if (e.campo == u"ED_CLIENTE" && ED_CLIENTE->text().trimmed().isEmpty() && stato.mmcc != 0 && stato.ssss != 0)
            ED_CLIENTE->setText(stato.nome_cliente);
        Mostra_pagina(e.pagina.isEmpty() ? QStringLiteral("dxTS_DATI") : e.pagina);
        if (QWidget *w = Controllo(e.campo))
            w->setFocus();
        fine();
        return;
    }
    // The tables opened again (the locks go with them); when they cannot
    // be, the form ends without its exit question.
    if (!c.Riapri_archivi()) {
        Domanda_uscita_attiva = false;
        close();
        return;
    }
    // The invoice causals that fit the kind of sale.
    QString filtro, filtro_sql;
    if (fattura) {
        Tabella &t = c.Tabella_di(QStringLiteral("CONTRATT"));
        t.Go(e.record);
        const bool senza_permuta = t.GetDouble("TIMPPER") == 0 && CB_CVEND->currentIndex() <= 0;
        const bool usato = Stato_salvataggio().vendita_usato;
        filtro = QStringLiteral("UPPER(TIPO) $ \"F\" .AND. UPPER(CLI_FOR)=\"C\" .AND. CONTA_DC>=1 .AND. CONTA_DC<=30 "
                                ".AND. UPPER(OFFICINA)<>\"S\" .AND. UPPER(SELARTICO) $ \"EM\" ");
        filtro_sql = QStringLiteral("UPPER(TIPO)='F' AND UPPER(CLI_FOR)='C' AND CONTA_DC>=1 AND CONTA_DC<=30 AND "
                                    "(OFFICINA IS NULL OR UPPER(OFFICINA)<>'S') AND UPPER(SELARTICO) IN ('E','M') ");
        if (usato && senza_permuta) {
            filtro += QStringLiteral(".AND. UPPER(USATO)=\"S\" .AND. USATO_CAR=0");
            filtro_sql += QStringLiteral("AND UPPER(USATO)='S' AND (USATO_CAR IS NULL OR USATO_CAR=0)");
        } else if (usato) {
            filtro += QStringLiteral(".AND. UPPER(USATO)=\"U\" .AND. USATO_CAR>0");
            filtro_sql += QStringLiteral("AND UPPER(USATO)='U' AND USATO_CAR>0");
        } else if (senza_permuta) {
            filtro += QStringLiteral(".AND. EMPTY(USATO)");
            filtro_sql += QStringLiteral("AND USATO IS NULL");
        } else {
            filtro += QStringLiteral(".AND. UPPER(USATO)=\"S\" .AND. USATO_CAR>0");
            filtro_sql += QStringLiteral("AND UPPER(USATO)='S' AND USATO_CAR>0");
        }
    }
    const int causale_fattura = fattura ? causaleFattura(c, filtro) : 0;
    // The print of the saved contract, while its lines are on the form.
    if (Stampa_attiva && !chiuso)
        Stampa_documento(e.record, c.Caricato());
    const int numero = e.numero;
    const QDate data = ME_DATA->date();
    const int causale = int(AE_CODCAUSA->value());
    const uint32_t record = e.record;
    // The form is cleared before the invoice form opens: that one reads the
    // contract from its record, not from this form.
    c.Nuovo();
    Azzera_variabili(true);
    // After the clearing, which empties the hint panel.
    Registrato(QStringLiteral("Contratto"), numero, data);
    if (pulsante == TB_CONFMOD) {
        AE_NUMERO->setText(QString::number(numero));
        ME_DATA->setDate(data);
        AE_CODCAUSA->setText(QString::number(causale));
        Dati_causale(true);
    } else if (fattura && Apri_fattura && !Apri_fattura(record, causale_fattura, filtro, filtro_sql)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire la Gestione Fatture."));
    }
    TB_CONF->setEnabled(true);
    // The road-setting job sheet: a new sheet filled from the contract.
    if (e.scheda_officina && Apri_scheda_officina)
        Apri_scheda_officina(record);
}

void TFM_GESCON::TB_ELIMINAClick()
{
    Contratto_vendita &c = Contratto();
    if (!c.Caricato() || !TB_CONF->isEnabled())
        return;
    Stato_contratto s = Stato_salvataggio();
    const QString stato_prima = SB_INFO->panelText(0), stato_prima1 = SB_INFO->panelText(1);
    // Once confirmed: the status and the hourglass.
    std::optional<ui::BusyCursor> clessidra;
    s.avanzamento = [this, &clessidra](const QString &testo) {
        SB_INFO->setPanelText(0, testo);
        SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
        if (!clessidra)
            clessidra.emplace();
    };
    Esito_contratto e;
    const bool ok = Elimina_contratto(c, s, e);
    clessidra.reset();
    SB_INFO->setPanelText(0, stato_prima);
    SB_INFO->setPanelText(1, stato_prima1);
    if (!ok) {
        if (!e.campo.isEmpty()) {
            Mostra_pagina(QStringLiteral("dxTS_DATI"));
            if (QWidget *w = Controllo(e.campo))
                w->setFocus();
        }
        return;
    }
    // The tables opened again for the next contract; when they cannot be,
    // the form ends without its exit question.
    if (!c.Riapri_archivi()) {
        Domanda_uscita_attiva = false;
        close();
        return;
    }
    c.Nuovo();
    Azzera_variabili(true);
}

} // namespace vorn

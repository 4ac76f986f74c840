// TFM_GESFAT: the customer as the header shows it (labels, recipient code,
// mail addresses, warnings, conditions of a new invoice, credit and the
// overdue password), the job, the carrier, the delivery destination, the
// fidelity card, and the header's lookups (stored invoices, causal,
// customer, payment terms, agent, VAT exemption).
#include "documents/vendite/u_gesfat.h"

#include "documents/vendite/gesfat_fonti.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/fido.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vorn {

void TFM_GESFAT::Crea_testata_cliente(QFormLayout *documento, QFormLayout *cliente, QFormLayout *dati,
                                      QFormLayout *trasporto)
{
    const auto dopo = [](QFormLayout *f, QWidget *campo, const char *nome) {
        auto *l = new QLabel(campo->parentWidget());
        l->setObjectName(QString::fromLatin1(nome));
        int riga = -1;
        QFormLayout::ItemRole ruolo;
        f->getWidgetPosition(campo, &riga, &ruolo);
        f->insertRow(riga + 1, QString(), l);
        return l;
    };
    ED_CFIDELITY = Riga_testo(documento, TS_DATI, "ED_CFIDELITY", "Card Fidelity", 20);
    LB_D_COMMESSA = dopo(documento, AE_COMMESSA, "LB_D_COMMESSA");
    LB_D_RAGIONE = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_RAGIONE");
    LB_D_INDIRIZZO = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_INDIRIZZO");
    LB_D_TELEFONI = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_TELEFONI");
    PN_D_INDICEPA = Riga_etichetta(cliente, PN_CLIENTE, "PN_D_INDICEPA", "Codice destinatario");
    LB_D_SCADUTO = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_SCADUTO");
    LB_D_OLDFATDAINC = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_OLDFATDAINC");
    LB_D_ESEIVA = dopo(dati, ED_ESEIVA, "LB_D_ESEIVA");
    QWidget *pagina = trasporto->parentWidget();
    AE_CODVET = Riga_numero(trasporto, pagina, "AE_CODVET", "Vettore");
    ED_VETTORE = Riga_testo(trasporto, pagina, "ED_VETTORE", "Nominativo", 60);
    ED_VET_INDIR = Riga_testo(trasporto, pagina, "ED_VET_INDIR", "Indirizzo", 60);
    ED_VET_LOCAL = Riga_testo(trasporto, pagina, "ED_VET_LOCAL", "Località", 60);
    ED_VET_PROVI = Riga_testo(trasporto, pagina, "ED_VET_PROVI", "Provincia", 2);
    ED_VET_CAP = Riga_testo(trasporto, pagina, "ED_VET_CAP", "C.A.P.", 5);
    ME_DATARITIRO = Riga_data(trasporto, pagina, "ME_DATARITIRO", "Data ritiro");
    ED_ORARITIRO = Riga_testo(trasporto, pagina, "ED_ORARITIRO", "Ora ritiro", 5);
    CB_PORTO = Riga_scelta(trasporto, pagina, "CB_PORTO", "Porto",
                           {QString(), QStringLiteral("Franco"), QStringLiteral("Assegnato")});
    CB_PORTO->setEditable(true);
    CB_ASPETTO = Riga_scelta(trasporto, pagina, "CB_ASPETTO", "Aspetto esteriore", {}); // filled by the options
    CB_ASPETTO->setEditable(true);
    BTR_COMMESSA =
        Pulsante_ricerca(AE_COMMESSA, "BTR_COMMESSA", "Ricerca la commessa", [this] { BTR_COMMESSAClick(); });
    BTR_DESTI = Pulsante_ricerca(ED_DESTINATAR, "BTR_DESTI", "Ricerca il destinatario", [this] { BTR_DESTIClick(); });
    BTR_VETTORE = Pulsante_ricerca(AE_CODVET, "BTR_VETTORE", "Ricerca il vettore", [this] { BTR_VETTOREClick(); });
    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca i Documenti", [this] { BTR_NUMEROClick(); });
    BTR_CAUSALE = Pulsante_ricerca(AE_CODCAUSA, "BTR_CAUSALE", "Ricerca la causale", [this] { BTR_CAUSALEClick(); });
    BTR_CLIENTE = Pulsante_ricerca(AE_SSSS, "BTR_CLIENTE", "Ricerca il cliente", [this] { BTR_CLIENTEClick(); });
    BTR_PAGAMENTO =
        Pulsante_ricerca(AE_PAGAMENTO, "BTR_PAGAMENTO", "Ricerca il tipo pagamento", [this] { BTR_PAGAMENTOClick(); });
    BTR_AGENTE = Pulsante_ricerca(AE_CODAGE, "BTR_AGENTE", "Ricerca l'agente", [this] { BTR_AGENTEClick(); });
    BTR_ESEIVA =
        Pulsante_ricerca(ED_ESEIVA, "BTR_ESEIVA", "Ricerca il codice di esenzione iva", [this] { BTR_ESEIVAClick(); });
    Email.Crea(PC_DOCUMENTO);
}

Controlli_vettore TFM_GESFAT::Vettore() const
{
    return {AE_CODVET, ED_VETTORE, ED_VET_INDIR, ED_VET_LOCAL, ED_VET_PROVI, ED_VET_CAP, ME_DATARITIRO, ED_ORARITIRO};
}

// Identity, recipient code, labels and mail addresses of the current
// customer (every application, also of a stored invoice).
void TFM_GESFAT::Mostra_cliente()
{
    Documento_fattura &m = *m_doc;
    Tabella &c = m.Tabella_di(QStringLiteral("CLIENTI"));
    c.Go(m.cliente.record);
    const Righe_cliente r = Righe_dati_cliente(c);
    LB_D_RAGIONE->setText(r.ragione);
    LB_D_INDIRIZZO->setText(r.indirizzo);
    LB_D_TELEFONI->setText(r.telefoni);
    PN_D_INDICEPA->setText(m.cliente.indice_pa);
    Email.Indirizzi(c);
}

// The warnings of a customer chosen by hand, and its letter of intent and
// exemption.
void TFM_GESFAT::Avvisi_cliente()
{
    Documento_fattura &m = *m_doc;
    const Dati_cliente_fattura &k = m.cliente;
    if (k.partita_iva.isEmpty() && k.codice_fiscale.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente senza Patita IVA e Codice Fiscale."));
    } else if (k.nazione == u"IT") {
        if (!k.partita_iva.isEmpty())
            Controllo_piva_cf(k.partita_iva, true);
        if (!k.codice_fiscale.isEmpty())
            Controllo_piva_cf(k.codice_fiscale, true);
    }
    if (k.indice_pa.size() < 6)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente con Indice PA/PRIVATO ERRATO !\n\nNon sarà possibile "
                                        "generare il documento."));
    Tabella &c = m.Tabella_di(QStringLiteral("CLIENTI"));
    c.Go(k.record);
    const QString lettera = c.FieldNum("DIC_INTENT") > 0 ? c.GetString("DIC_INTENT") : QString();
    ED_DICINT->setText(lettera.left(24).trimmed());
    const QDate data = QDate::fromString(lettera.mid(25, 10).trimmed(), QStringLiteral("dd.MM.yyyy"));
    ME_DICINT->setDate(data.isValid() ? data : QDate());
    Mostra_esenzione(k.esenzione, true);
}

// The exemption code with its description, sought silently among the sales
// exemptions; segna: one missing reads "*** inesistente ***".
void TFM_GESFAT::Mostra_esenzione(const QString &codice, bool segna)
{
    ED_ESEIVA->setText(codice);
    Codice_cercato esenzione = Esenzione_cercata(codice, false);
    esenzione.segna_mancante = segna;
    if (codice.isEmpty())
        LB_D_ESEIVA->clear();
    else if (Cerca_codice_iva(esenzione) > 0)
        LB_D_ESEIVA->setText(esenzione.descrizione);
    else
        LB_D_ESEIVA->setText(segna ? QStringLiteral("*** inesistente ***") : QString());
}

// The customer's conditions on a new invoice beyond payment, list,
// discounts and agent: destination, charges, stamp duty and carrier.
void TFM_GESFAT::Condizioni_cliente()
{
    Documento_fattura &m = *m_doc;
    Tabella &t = m.Tabella_di(QStringLiteral("CLIENTI"));
    t.Go(m.cliente.record);
    const auto testo = [&t](const char *nome) { return t.FieldNum(nome) > 0 ? t.GetTrimString(nome) : QString(); };
    const auto numero = [&t](const char *nome) { return t.FieldNum(nome) > 0 ? t.GetDouble(nome) : 0.0; };
    CB_PORTO->setCurrentText(testo("SPEDIZIONE"));
    m.record_destinazione = 0;
    ED_DESTINATAR->setText(testo("DESTI_CONS"));
    ED_CONS_INDIR->setText(testo("INDIR_CONS"));
    ED_CONS_LOCAL->setText(testo("CAPLO_CONS"));
    if (ED_DESTINATAR->text().isEmpty() && ED_CONS_INDIR->text().isEmpty() && ED_CONS_LOCAL->text().isEmpty())
        ED_DESTINATAR->setText(QStringLiteral("IDEM"));
    Valore_o_vuoto(AE_SPESECLI, numero("SPESE_CLI"));
    const double bollo = numero("IMPBOL");
    CB_BOLLO_VIR->setCurrentIndex(bollo > 0 ? 1 : 0);
    if (bollo > 0)
        AE_BOLLO_IMP->setValue(bollo);
    else
        AE_BOLLO_IMP->clear();
    AE_CODVET->setValue(numero("COD_VET"));
    Vettore().Applica(m.Tabella_di(QStringLiteral("VETTORI")), true);
    m.testata.codvet = int(AE_CODVET->value());
    t.Go(m.cliente.record);
}

// Credit and overdue invoices of the customer of a new invoice; beyond the
// days allowed the administrator's password, without it the invoice is
// emptied (false).
bool TFM_GESFAT::Controllo_scaduto()
{
    Documento_fattura &m = *m_doc;
    Tabella &c = m.Tabella_di(QStringLiteral("CLIENTI"));
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    Avanzamento_barra avanzamento(SB_INFO);
    const Esito_fido fido = Controllo_fido_cliente({.clienti = &c,
                                                    .clstofat = &m.Tabella_di(QStringLiteral("CLSTOFAT")),
                                                    .fatest = &m.Tabella_di(QStringLiteral("FATEST")),
                                                    .record = int(m.cliente.record),
                                                    .anno_lavoro = Sessione_corrente().Anno_lavoro,
                                                    .giorni_tolleranza = Campo_intero(mag, "GGRIBA"),
                                                    .massimo_aperte = Campo_intero(mag, "NUMDOCAPE"),
                                                    .data_riferimento = Data_testo(ME_DATA->date()),
                                                    .modo = Modo_scaduto(mag, QStringLiteral("SMTXF")),
                                                    .fonte_saldo = m_saldo_ec,
                                                    .mostra_saldo = !m_solo_scadenze,
                                                    .avanzamento = &avanzamento});
    c.Go(m.cliente.record);
    if (fido.etichetta)
        LB_D_SCADUTO->setText(*fido.etichetta);
    LB_D_OLDFATDAINC->setText(fido.testo);
    if (Password_cliente_scaduto(fido.giorni, m_giorni_scaduto, fido.testo))
        return true;
    Azzera_variabili(true);
    return false;
}

void TFM_GESFAT::Commessa(bool lista)
{
    Documento_fattura &m = *m_doc;
    const int digitata = int(AE_COMMESSA->value());
    QString descrizione;
    int trovata = 0;
    const bool esiste = Cerca_commessa(digitata, descrizione, trovata, lista, nullptr) > 0;
    if (!esiste && digitata != 0 && !lista) {
        BTR_COMMESSAClick();
        return;
    }
    m.testata.commessa = esiste ? trovata : 0;
    if (esiste)
        AE_COMMESSA->setValue(trovata);
    else
        AE_COMMESSA->clear();
    LB_D_COMMESSA->setText(esiste ? descrizione : QString());
}

bool TFM_GESFAT::Descrizione_commessa(int numero, QString &descrizione)
{
    int trovata = 0;
    descrizione.clear();
    return numero > 0 && Cerca_commessa(numero, descrizione, trovata, false, nullptr) > 0;
}

void TFM_GESFAT::BTR_COMMESSAClick()
{
    if (!AE_COMMESSA->isEnabled())
        return;
    Commessa(true);
    AE_COMMESSA->setFocus();
}

void TFM_GESFAT::BTR_DESTIClick()
{
    Documento_fattura &m = *m_doc;
    Tabella &destini = m.Tabella_di(QStringLiteral("CLIDESTI"));
    const int r =
        Cerca_destinazione({.mmcc = m.testata.mmcc, .ssss = m.testata.ssss, .lista = true, .tabella = &destini});
    const Righe_destinazione d = r > 0 ? Righe_dati_destinazione(destini) : Righe_destinazione{};
    m.record_destinazione = uint32_t(std::max(r, 0));
    ED_DESTINATAR->setText(d.destinatario);
    ED_CONS_INDIR->setText(d.indirizzo);
    ED_CONS_LOCAL->setText(d.localita);
    ED_REFERENTE->setText(d.referente);
    ED_DESTINATAR->setFocus();
}

void TFM_GESFAT::BTR_VETTOREClick()
{
    Documento_fattura &m = *m_doc;
    QString nome;
    int trovato = 0;
    const int r =
        Cerca_vettore(int(AE_CODVET->value()), nome, trovato, true, &m.Tabella_di(QStringLiteral("VETTORI")), true);
    AE_CODVET->setValue(r > 0 ? r : 0);
    Vettore().Applica(m.Tabella_di(QStringLiteral("VETTORI")), !Caricato);
    m.testata.codvet = int(AE_CODVET->value());
    AE_CODVET->setFocus();
}

// The card typed names the customer: applied when it is another one.
void TFM_GESFAT::Carta_fedelta()
{
    Documento_fattura &m = *m_doc;
    const auto avanti = [this] {
        dxTE_DOCUMENTO->setCurrentPage(ED_RIFEORD->parentWidget());
        ED_RIFBOLLE->setFocus();
    };
    int mmcc = 0, ssss = 0;
    const Carta_letta letta =
        Leggi_carta_fedelta(ED_CFIDELITY, m.Tabella_di(QStringLiteral("CLICARD")),
                            m.Tabella_di(QStringLiteral("CLIENTI")), m.cliente.record, mmcc, ssss);
    if (letta == Carta_letta::rifiutata)
        return;
    if (letta == Carta_letta::vuota) {
        if (m.cliente.record < 1)
            AE_MMCC->setFocus();
        else
            avanti();
        return;
    }
    if (mmcc == m.testata.mmcc && ssss == m.testata.ssss) {
        avanti();
        return;
    }
    if (!PN_CLIENTE->isEnabled())
        return;
    AE_MMCC->setValue(mmcc);
    AE_SSSS->setValue(ssss);
    Dati_Cliente(false);
}

// The customers' invoice causals.
const QString TFM_GESFAT::Filtro_causali_fattura =
    QStringLiteral("UPPER(TIPO) $ \"FARDHLNK\" .AND. UPPER(CLI_FOR)=\"C\" .AND. CONTA_DC>=1 .AND. CONTA_DC<=30");
const QString TFM_GESFAT::Filtro_causali_fattura_sql = QStringLiteral(
    "(UPPER(TIPO) IN ('F','A','R','D','H','L','N','K')) AND UPPER(CLI_FOR)='C' AND CONTA_DC>=1 AND CONTA_DC<=30");

void TFM_GESFAT::BTR_NUMEROClick()
{
    Documento_fattura &m = *m_doc;
    if (Caricato || !m.Aperto())
        return;
    Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
    Tabella &causali = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    const int r = Apri_lista_fatture(m.Tabella_di(QStringLiteral("FATTURE")), &clienti,
                                     &m.Tabella_di(QStringLiteral("AGENTI")), nullptr, &causali, 1);
    if (m.causale.codice > 0 && uint32_t(m.causale.codice) <= causali.RecCount())
        causali.Go(uint32_t(m.causale.codice));
    if (m.cliente.record > 0)
        clienti.Go(m.cliente.record);
    if (r > 0)
        Carica_dati(uint32_t(r));
    else
        AE_NUMERO->setFocus();
}

void TFM_GESFAT::BTR_CAUSALEClick()
{
    if (!AE_CODCAUSA->isEnabled())
        return;
    QString descrizione;
    const int r = Cerca_causale(int(AE_CODCAUSA->value()), descrizione, true,
                                &m_doc->Tabella_di(QStringLiteral("CAUSAMAG")), Filtro_causali, Filtro_causali_sql);
    if (r > 0) {
        Dati_causale(r);
    } else {
        // None chosen: no causal.
        AE_CODCAUSA->clear();
        PN_D_CAUSALE->clear();
        m_doc->causale.codice = m_doc->testata.causale = 0;
    }
    AE_CODCAUSA->setFocus();
}

// The list in name order when the name differs from the customer's (or
// nothing is chosen yet), else in code order.
void TFM_GESFAT::BTR_CLIENTEClick()
{
    Documento_fattura &m = *m_doc;
    if (!PN_CLIENTE->isEnabled() || !m.Aperto())
        return;
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    const QString nome = ED_CLIENTE->text().trimmed().toUpper();
    const QString attuale = m.cliente.ragione.trimmed().toUpper();
    const bool stessi = mmcc == m.testata.mmcc && ssss == m.testata.ssss;
    const int modo = nome != attuale || (attuale.isEmpty() && stessi) ? 2 : 1;
    const int r = Apri_lista_clienti(m.Tabella_di(QStringLiteral("CLIENTI")), nome, mmcc, modo, ssss);
    if (r > 0)
        Cliente_scelto(uint32_t(r));
    else
        (modo == 2 ? static_cast<QWidget *>(ED_CLIENTE) : AE_SSSS)->setFocus();
}

void TFM_GESFAT::Cliente_scelto(uint32_t record)
{
    Documento_fattura &m = *m_doc;
    Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
    clienti.Go(record);
    AE_MMCC->setValue(clienti.GetInteger("MMCC"));
    AE_SSSS->setValue(clienti.GetInteger("SSSS"));
    m.testata.mmcc = m.testata.ssss = 0;
    Dati_Cliente(false);
}

// On an invoice from a contract only terms without instalments.
void TFM_GESFAT::BTR_PAGAMENTOClick()
{
    if (!AE_PAGAMENTO->isEnabled())
        return;
    const bool contratto = m_fonti->Num_contratto > 0;
    QStringList xbase, sql;
    for (int k = 1; k <= 8; ++k) {
        xbase << QStringLiteral("TIPO%1=0").arg(k);
        sql << QStringLiteral("TIPO%1=0").arg(k);
    }
    Numero_cercato pagamento{.numero = int(AE_PAGAMENTO->value()),
                             .lista = true,
                             .tabella = &m_doc->Tabella_di(QStringLiteral("CONDPAG")),
                             .filtro_xbase = contratto ? xbase.join(QStringLiteral(" .AND. ")) : QString(),
                             .filtro_sql = contratto ? sql.join(QStringLiteral(" AND ")) : QString()};
    const int r = Cerca_pagamento(pagamento);
    if (r > 0)
        AE_PAGAMENTO->setValue(r);
    else
        AE_PAGAMENTO->clear();
    Pagamento(false);
    // No terms chosen: the down payment may be typed.
    if (r <= 0)
        AE_ACCONTO->setEnabled(true);
    AE_PAGAMENTO->setFocus();
}

void TFM_GESFAT::BTR_AGENTEClick()
{
    if (!AE_CODAGE->isEnabled())
        return;
    QString nome;
    const int r = Lista_agenti(nome);
    if (r > 0)
        AE_CODAGE->setValue(r);
    else
        AE_CODAGE->clear();
    LB_D_AGENTE->setText(r > 0 ? nome : QString());
    m_doc->testata.codage = std::max(r, 0);
    AE_CODAGE->setFocus();
}

void TFM_GESFAT::BTR_ESEIVAClick()
{
    Scegli_esenzione(LB_D_ESEIVA);
}

} // namespace vorn

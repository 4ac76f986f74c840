// The generation run started from the review: the operator and the
// question, the run itself (lib), then the print page or back to the review.

#include "documents/vendite/gesftr_interno.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/vendite/differite_fatture.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/work_grid.h"

#include <QDir>

#include <memory>

namespace vorn {

void TFM_GESFTR::Esegui_generazione()
{
    int operatore = Sessione_corrente().Record_utente;
    if (Opzioni.utepsw && !Conferma_credenziali(operatore, QString(), QString()))
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nGenerazione Fatture da DDT. Confermi ?"),
                        QStringLiteral("Fatturazione Differita"), 292) != Si)
        return;
    Tabelle_differite &l = m->lavoro;
    // The warehouse settings are read afresh: TAB_MAG is closed and opened
    // again, and a run that cannot have it ends the form.
    int listino_base = 1;
    bool magazzino = false;
    try {
        Tabella &mag = m->t(QStringLiteral("TAB_MAG"));
        if (mag.IsOpen())
            mag.Close();
        magazzino = Apri_archivi(false, {&mag}, {QStringLiteral("TAB_MAG")}, m->catalogo, true);
        if (magazzino) {
            mag.Refresh();
            mag.GoTop();
            const int n = mag.Eof() ? 0 : mag.GetInteger("STA_CON1");
            listino_base = n >= 1 && n <= 30 ? n : 1;
        }
    } catch (const TableError &) {
        magazzino = false;
    }
    if (!magazzino) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
        Domanda_uscita = false;
        close();
        return;
    }
    TB_TASTI->setEnabled(false);
    TB_GENERA->setEnabled(false);
    for (ui::WorkGrid *g : {DBG_CLI, DBG_FTR, DBG_CLF, DBG_DET})
        g->attachTable(nullptr);
    try {
        // The review's scopes would hide every invoice but the one on screen.
        l.Senza_limiti();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        Mostra_revisione();
        return;
    }
    Generazione_differite g;
    // Each phase says what it does, under the hourglass.
    auto cursore = std::make_unique<ui::BusyCursor>();
    g.fase = [this](int fase) {
        const bool prima = fase == 1;
        SB_INFO->setPanelText(0, prima ? QStringLiteral(" Verifica Documenti da generare in corso ...")
                                       : QStringLiteral(" Generazione Fatture in corso ..."));
        SB_INFO->setPanelText(1, prima ? QStringLiteral(" Fase 1 di 3") : QStringLiteral(" Fase 2 di 3"));
    };
    bool ok = false;
    {
        Documento_fattura documento(QStringLiteral("_FATGEN"));
        if (documento.Apri()) {
            Operazione_lunga op(m->avanzamento.get(), QStringLiteral("Fatturazione Differita"));
            op.domanda(QStringLiteral("Si vuole abbandonare ?"));
            g.lavoro = &l;
            g.documento = &documento;
            g.bolle = &m->t(QStringLiteral("BOLLE"));
            g.mezzi = &m->t(QStringLiteral("MEZZI"));
            g.bolalt = &m->t(QStringLiteral("BOLALT"));
            g.causale = Causale.codice;
            g.data = ME_DATA->date();
            g.primo = Numero_partenza;
            g.riepilogo = CB_FATTURE->currentIndex();
            g.descrizione_ddt = Opzioni.descrizione_ddt;
            g.riporto_sigla = Opzioni.riporto_sigla;
            g.listino_base = listino_base;
            g.operatore = operatore;
            g.opzioni.fatest = Opzioni.fatest;
            g.edi_mittente = Opzioni.edi_mittente;
            g.edi_tipo = Opzioni.edi_tipo;
            g.cartella_edi = Opzioni.cartella_edi;
            g.testo_edi = [this](const QString &testo) { ME_EDI->setPlainText(testo); };
            g.abbandona = [&op] { return op.abbandonato(); };
            ok = Genera_fatture_differite(g);
            documento.Chiudi();
        }
    }
    cursore.reset();
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    TB_TASTI->setEnabled(true);
    TB_GENERA->setEnabled(true);
    if (!g.fatte.empty()) {
        SB_INFO->setPanelText(0, QStringLiteral(" Chiusura e Riapertura Tabelle in corso ..."));
        SB_INFO->setPanelText(1, QStringLiteral(" Fase 3 di 3"));
        // The grouping in use becomes the next clearing's choice.
        IniFile ini(QDir(Cartella_controlli_gesftr()).filePath(QStringLiteral("M_GESFTR.ini")).toStdString());
        ini.writeInteger(QStringLiteral("Fatture Differite"), QStringLiteral("Riepilogo Cliente"),
                         CB_FATTURE->currentIndex());
        SB_INFO->setPanelText(0, QStringLiteral(" Generazione documenti in PDF in corso ..."));
        SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
        m->generazione_finita = true;
        if (Stampa_documento_pdf())
            TB_STAPDF->hide();
        else {
            Mostra_messaggio(QStringLiteral(
                "ATTENZIONE !\n\nNon per tutti i documenti è stato possibile generare il\nfile di stampa PDF da "
                "allegare alla Fattura Elettronica\ne per l'invio delle Email.\n\nSarà possibile, nella sessione "
                "successiva, generare per\ntali documenti i file mancanti, ricreare i file relativi\nalle Fatture "
                "Elettroniche e abilitare l'invio delle Email."));
            TB_STAPDF->show();
        }
        TB_GENXMLClick(true);
        Fine_generazione();
        SB_INFO->setPanelText(0, QStringLiteral(" Selezione Clienti per Email"));
        SB_INFO->setPanelText(1, QString());
        // The run ends with one summary: what it made, whom it left out.
        std::vector<int> numeri;
        for (const Generazione_differite::Fattura &f : g.fatte)
            numeri.push_back(f.numero);
        Mostra_informazioni(QStringLiteral(" Fatturazione Differita"),
                            Riepilogo_differite(numeri, ME_DATA->date(), m->esclusi));
        return;
    }
    if (g.abbandonata) {
        Azzera_variabili();
        return;
    }
    if (ok)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un DDT"));
    Mostra_revisione();
}

} // namespace vorn

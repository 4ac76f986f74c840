#include "demo/aperture_demo.h"

#include "batch/lavoro_depositi.h"
#include "batch/u_segenape.h"
#include "batch/u_segenapemez.h"
#include "batch/u_seimbape.h"
#include "demo/demo_testi.h"
#include "demo/inserimento_demo.h"
#include "demo/movimenti_demo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ripristini/ripristino_depositi.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>

namespace vorn::demo {

namespace {

// The operator at the opening jobs: nothing below zero is carried over, a
// code missing in the new year is imported, an article whose deposits
// disagree with its stock goes to the first deposit, every confirmation is
// given.
void Operatore_apertura(ui::ScriptedPrompts &p)
{
    p.onCall = [&p](const ui::PromptCall &c) {
        if (c.kind == ui::PromptCall::Buttons) {
            const qsizetype negativi = c.captions.indexOf(QStringLiteral("Non aggiornare tutti i negativi"));
            p.answers.push_back(negativi >= 0 ? int(negativi) + 1 : 1);
        } else if (c.kind == ui::PromptCall::Message && (c.flags & 0xF) == ui::MB_YESNO)
            p.answers.push_back(c.text.contains(QStringLiteral("Giacenza minore di Zero")) ? ui::IDNO : ui::IDYES);
    };
}

// The job's window given the date, the causal and (for the stock jobs) the
// previous year's folder, then F10; the job's last message must be one of
// fatto, else the run fails with what the window said.
bool Esito_apertura(QWidget *f, const QStringList &fatto, ui::ScriptedServices &servizi, QString *errore);

template <class T>
bool Esegui_apertura(T *&slot, const QDate &data, int causale, const QString &precedente, const QStringList &fatto,
                     ui::ScriptedServices &servizi, QString *errore)
{
    T *f = ui::openForm(slot);
    QApplication::processEvents();
    if (!f || !slot) {
        *errore = QStringLiteral("finestra di apertura non aperta: ") + servizi.prompts.texts().join(u' ');
        return false;
    }
    servizi.prompts.calls.clear();
    f->ME_DATA->setDate(data);
    if constexpr (requires { f->AE_CODCAUSA; }) {
        servizi.files.answers = {precedente};
        f->BTR_AREAPREClick();
        Compila(static_cast<ui::FunctionForm *>(f), {{"AE_CODCAUSA", QString::number(causale)}, {">AE_CODCAUSA", {}}});
    }
    f->Esegui(0);
    return Esito_apertura(f, fatto, servizi, errore);
}

// The end of an opening job in the window f: its last message one of fatto,
// else the reason is what the window said; the window closed.
bool Esito_apertura(QWidget *f, const QStringList &fatto, ui::ScriptedServices &servizi, QString *errore)
{
    const QStringList testi = servizi.prompts.texts();
    bool ok = false;
    for (const QString &t : fatto)
        ok = ok || (!testi.isEmpty() && testi.last().startsWith(t));
    if (!ok)
        *errore = f->windowTitle().trimmed() + QStringLiteral(": ") + testi.join(u'|');
    f->close();
    QApplication::processEvents();
    return ok;
}

// The customers' article deposits: every customer's final quantities of
// the previous year as the new year's opening ones ("Giacenza iniziale").
bool Depositi_clienti(const QString &precedente, ui::ScriptedServices &servizi, QString *errore)
{
    TFM_SECLIAGGDEP *f = ui::openForm(FM_SECLIAGGDEP);
    QApplication::processEvents();
    if (!f || !FM_SECLIAGGDEP) {
        *errore = QStringLiteral("finestra dei depositi clienti non aperta: ") + servizi.prompts.texts().join(u' ');
        return false;
    }
    servizi.prompts.calls.clear();
    f->CB_TIPOLISTA->setCurrentIndex(int(Parte_depositi::Iniziale));
    servizi.files.answers = {precedente};
    f->BTR_AREAPRE->click();
    f->Esegui(0);
    return Esito_apertura(f,
                          {QStringLiteral("Aggiornamento terminato."),
                           QStringLiteral("ATTENZIONE ! Clienti inesistenti con le selezioni impostate.")},
                          servizi, errore);
}

} // namespace

bool Riempi_aperture_demo(const InstallAreas &areas, const std::filesystem::path &company,
                          const std::filesystem::path &precedente, const std::filesystem::path &cartella, int anno,
                          QString *error)
{
    Imposta_aree_demo(areas, company, cartella);
    const Anno_lavoro_demo anno_lavoro(anno);
    ui::ScriptedServices servizi;
    Operatore_apertura(servizi.prompts);
    QString e;
    bool ok = true;
    try {
        int articoli = 0, mezzi = 0;
        {
            Tabella catalogo(QStringLiteral("TABM2")), cau(QStringLiteral("CAUSAMAG"));
            ok = Apri_archivi(false, {&cau}, {}, catalogo, true);
            if (ok) {
                articoli = Causale_inventario_demo(cau, false);
                mezzi = Causale_inventario_demo(cau, true);
            } else
                e = QStringLiteral("causali non apribili");
        }
        const QDate data(anno, 1, 1);
        const QString da = q(precedente);
        ok = ok &&
             Esegui_apertura(FM_SEGENAPE, data, articoli, da,
                             {QStringLiteral("ATTENZIONE !\n\nGenerazione Movimenti di Apertura termitata."),
                              QStringLiteral("ATTENZIONE !\n\nNessun articolo selezionato è in giacenza.")},
                             servizi, &e) &&
             Esegui_apertura(FM_SEGENAPEMEZ, data, mezzi, da,
                             {QStringLiteral("Fine Generazione Movimenti di Apertura"),
                              QStringLiteral("ATTENZIONE ! Telai inesistenti in giacenza.")},
                             servizi, &e) &&
             Esegui_apertura(FM_SEIMBAPE, data, 0, da,
                             {QStringLiteral("ATTENZIONE !\n\nGenerazione Movimenti di Apertura termitata."),
                              QStringLiteral("ATTENZIONE !\n\nNessun dato selezionato è in giacenza.")},
                             servizi, &e) &&
             Depositi_clienti(da, servizi, &e);
    } catch (const TableError &x) {
        e = QString::fromUtf8(x.what());
        ok = false;
    }
    return Fine_anno_demo(ok, QStringLiteral("Apertura dell'anno %1: ").arg(anno), e, error);
}

} // namespace vorn::demo

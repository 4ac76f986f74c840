#pragma once
// Entering demo records through a window as a user would: controls by name
// (lists by item index, check boxes by "1"; a name with ">" in front leaves
// that control, so its exit check runs), then " F10 - Salva".

#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"
#include "platform/table/table_error.h"
#include "platform/ui/form.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace vorn::demo {

using Valori = std::vector<std::pair<const char *, QString>>;

// Points the folders of the session in use at a year of the demo company.
inline void Imposta_aree_demo(const InstallAreas &areas, const std::filesystem::path &company,
                              const std::filesystem::path &year)
{
    auto q = [](const std::filesystem::path &p) { return QString::fromStdString(p.string()); };
    Sessione_corrente().Cartella_programma = q(areas.home);
    Aree_lavoro a;
    a.dati = q(areas.data);
    a.comune1 = q(areas.common1);
    a.comune2 = q(areas.common2);
    a.modelli = q(areas.models);
    Sessione_corrente().Imposta_aree_lavoro(a);
    Sessione_corrente().Imposta_area_corrente(q(year), q(company));
}

// The session's working year and its period set to a year of the demo for
// the guard's life (the log-in's, for the routines that read them), then
// put back.
class Anno_lavoro_demo
{
public:
    explicit Anno_lavoro_demo(int anno)
        : m_anno(Sessione_corrente().Anno_lavoro), m_inizio(Sessione_corrente().Data_inizio_esercizio),
          m_fine(Sessione_corrente().Data_fine_esercizio)
    {
        Sessione &s = Sessione_corrente();
        s.Anno_lavoro = anno;
        s.Data_inizio_esercizio = QStringLiteral("01.01.%1").arg(anno);
        s.Data_fine_esercizio = QStringLiteral("31.12.%1").arg(anno);
    }
    ~Anno_lavoro_demo()
    {
        Sessione &s = Sessione_corrente();
        s.Anno_lavoro = m_anno;
        s.Data_inizio_esercizio = m_inizio;
        s.Data_fine_esercizio = m_fine;
    }
    Anno_lavoro_demo(const Anno_lavoro_demo &) = delete;
    Anno_lavoro_demo &operator=(const Anno_lavoro_demo &) = delete;

private:
    int m_anno;
    QString m_inizio, m_fine;
};

// The end of a run: the messages shown (errori) added to the reason, a
// failure then; the session's areas are let go. The run's outcome.
inline bool Chiudi_corsa_demo(bool ok, const QStringList &errori, QString *error)
{
    if (!errori.isEmpty()) {
        *error = (ok ? QString() : *error + QStringLiteral(": ")) + errori.join(QLatin1Char('|'));
        ok = false;
    }
    Sessione_corrente().Imposta_area_corrente({}, {});
    Sessione_corrente().Imposta_aree_lavoro({});
    return ok;
}

// The end of a step of the demo: on failure the reason is titolo and the
// step's text; the session's areas are let go. The step's outcome.
inline bool Fine_anno_demo(bool ok, const QString &titolo, const QString &testo, QString *error)
{
    if (!ok && error)
        *error = titolo + testo;
    Sessione_corrente().Imposta_area_corrente({}, {});
    Sessione_corrente().Imposta_aree_lavoro({});
    return ok;
}

// Runs riempi in the demo year with no window allowed to ask anything (a
// question is a failure), a table error ending it too; the error named by
// titolo, followed by the texts the windows showed when con_messaggi.
inline bool Riempi_anno_demo(const InstallAreas &areas, const std::filesystem::path &company,
                             const std::filesystem::path &year, const QString &titolo,
                             const std::function<bool(ui::ScriptedServices &, QString *)> &riempi, QString *error,
                             bool con_messaggi = false)
{
    Imposta_aree_demo(areas, company, year);
    ui::ScriptedServices servizi;
    QString e;
    bool ok = false;
    try {
        ok = riempi(servizi, &e);
    } catch (const TableError &x) {
        e = QString::fromUtf8(x.what());
        ok = false;
    }
    if (con_messaggi)
        e += QLatin1Char(' ') + servizi.prompts.texts().join(u' ');
    return Fine_anno_demo(ok, titolo, e, error);
}

// Types the values into the window's controls by name: a combo takes the
// item index, a check box "1", an edit the text; a name starting with ">"
// leaves that control as the user would after changing it.
template <class T> void Compila(T *f, const Valori &valori)
{
    for (const auto &[nome, valore] : valori) {
        const QString n = QString::fromLatin1(nome);
        if (n.startsWith(QLatin1Char('>'))) {
            if (auto *w = f->template findChild<QWidget *>(n.mid(1))) {
                f->keys().markChanged(w);
                f->exitEdit(w);
            }
        } else if (auto *c = f->template findChild<QComboBox *>(n))
            c->setCurrentIndex(valore.toInt());
        else if (auto *x = f->template findChild<QCheckBox *>(n))
            x->setChecked(valore == QLatin1String("1"));
        else if (auto *e = f->template findChild<QLineEdit *>(n))
            e->setText(valore);
    }
}

// The window's title and what it said when it refused a record.
inline QString Errore(QWidget *f, ui::ScriptedServices &servizi)
{
    return f->windowTitle().trimmed() + QStringLiteral(": ") + servizi.prompts.texts().join(QLatin1Char(' '));
}

// The end of entering records in the window f (slot while still open):
// after a refusal its reason, then the window closed. The outcome.
template <class T> bool Fine_inserimento(bool ok, QWidget *f, T *slot, ui::ScriptedServices &servizi, QString *errore)
{
    if (!ok && f)
        *errore = Errore(f, servizi);
    if (slot)
        slot->close();
    QApplication::processEvents();
    return ok;
}

// Opens the window, enters each record and closes it. False with the reason
// on the first refusal.
template <class T>
bool Inserisci(T *&slot, const std::vector<Valori> &righe, ui::ScriptedServices &servizi, QString *errore)
{
    T *f = ui::openForm(slot);
    if (!f) {
        *errore = QStringLiteral("finestra non aperta");
        return false;
    }
    QApplication::processEvents();
    bool ok = slot != nullptr;
    for (const Valori &r : righe) {
        if (!ok)
            break;
        Compila(f, r);
        ok = f->TB_CONFClick();
    }
    return Fine_inserimento(ok, f, slot, servizi, errore);
}

} // namespace vorn::demo

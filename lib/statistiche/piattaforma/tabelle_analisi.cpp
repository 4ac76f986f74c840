/*
 * Builds a form's set of work tables in two passes over the declarations: every file is created
 * first, then each one is opened and indexed. The vector of tables stays parallel to the
 * declarations, so position i of one belongs to position i of the other. A table error in the
 * second pass is shown there and ends the call with false. The emptying function works on that
 * same vector and skips tables that are not open.
 */
#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <QDir>

namespace vorn {

QString Pipeline_tabella_analisi(const QString &nome)
{
    // A single leading underscore is dropped, so "_XFAT" and "XFAT" both give "PP_XFAT".
    return QStringLiteral("PP_") + (nome.startsWith(u'_') ? nome.mid(1) : nome);
}

bool Crea_tabelle_analisi(const std::vector<Tabella_analisi> &dichiarate, const QString &cartella,
                          std::vector<std::unique_ptr<Tabella>> &tabelle, const std::vector<Tabella *> &sorgenti)
{
    tabelle.clear();
    for (const Tabella_analisi &d : dichiarate) {
        auto t = std::make_unique<Tabella>(d.nome);
        Nuova_tabella_lavoro n;
        n.cartella = cartella;
        n.file = d.file;
        for (const Campo_analisi &c : d.campi) {
            n.nomi << QString::fromLatin1(c.nome);
            n.tipi.push_back(c.tipo);
            n.larghezze.push_back(c.larghezza);
            n.decimali.push_back(c.decimali);
        }
        // Looked up by name, and only for a declaration that has a structure; if several open
        // tables share the name, the last one is taken.
        const Tabella *sorgente = nullptr;
        for (const Tabella *x : sorgenti)
            if (!d.struttura.isEmpty() && x->Nome() == d.struttura)
                sorgente = x;
        if (!(sorgente ? Crea_tabella_lavoro_punta(*sorgente, *t, n) : Crea_tabella_lavoro(*t, n)))
            return false;
        tabelle.push_back(std::move(t));
    }
    const QDir dir(cartella);
    for (size_t i = 0; i < dichiarate.size(); ++i) {
        Tabella &t = *tabelle[i];
        try {
            t.Apri_in(cartella, dichiarate[i].file, {}, !dichiarate[i].condivisa, false);
            for (const Indice_analisi &x : dichiarate[i].indici)
                t.Index(dir.filePath(x.file).toStdString(), x.chiave);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            return false;
        }
    }
    return true;
}

void Svuota_tabelle_analisi(const std::vector<std::unique_ptr<Tabella>> &tabelle)
{
    // An empty table is left as it is: the form empties them after each run.
    for (const auto &t : tabelle)
        if (t->IsOpen()) {
            if (t->RecCount() > 0)
                t->Zap();
            // Done for an empty table too, so the current order is the last index whatever order
            // the previous run left.
            t->SetOrder(t->IndexCount());
        }
}

} // namespace vorn

/*
 * Walks the rows once, supplier by supplier, and pairs loads with registrations by position; the
 * rows must arrive grouped, since a group ends where mmcc, ssss or rag_soc changes.
 */
#include "lib/ripristini/documenti_fornitori.h"

namespace vorn {

std::vector<Coppia_documenti> Abbina_documenti_fornitori(const std::vector<Carico_o_registrazione> &righe,
                                                         bool solo_movimentati)
{
    std::vector<Coppia_documenti> fuori;
    size_t i = 0;
    while (i < righe.size()) {
        const Carico_o_registrazione &primo = righe[i];
        size_t fine = i;
        while (fine < righe.size() && righe[fine].mmcc == primo.mmcc && righe[fine].ssss == primo.ssss &&
               righe[fine].rag_soc == primo.rag_soc)
            ++fine;
        if (primo.registrazione && solo_movimentati) {
            i = fine;
            continue;
        }
        // Positions within this supplier's rows: the pairing position and
        // the last load (-1: before the first / none).
        const size_t base = fuori.size();
        // Both count from base, so the rows of earlier suppliers are not touched.
        long posizione = -1, ultimo_carico = -1;
        for (size_t r = i; r < fine; ++r) {
            const Carico_o_registrazione &d = righe[r];
            const long n = long(fuori.size() - base);
            if (!d.registrazione) {
                fuori.push_back({d.mmcc, d.ssss, d.rag_soc, d, {}});
                ultimo_carico = n;
            } else if (posizione < ultimo_carico) {
                // With loads L1, L2 and registrations R1, R2, R3, positions 0 and 1 take R1 and
                // R2; then posizione equals ultimo_carico and R3 opens row 2 alone.
                ++posizione;
                fuori[base + size_t(posizione)].registrazione = d;
            } else {
                fuori.push_back({d.mmcc, d.ssss, d.rag_soc, {}, d});
                posizione = n;
            }
        }
        i = fine;
    }
    return fuori;
}

} // namespace vorn

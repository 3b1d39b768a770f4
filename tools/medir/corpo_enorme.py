#!/usr/bin/env python3
"""Quote-service stand-in whose every chart answer is huge: a JSON body of --mb megabytes, with
or without Content-Length (--sem-comprimento: the body ends when the connection closes). Other
paths get 404. Prints its address on the first line of stdout. Used by scripts/medir to show
what an oversized answer costs in memory."""
import argparse
import http.server
import socketserver

BLOCO = b" " * (1 << 20)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--porta", type=int, default=0)
    p.add_argument("--mb", type=int, default=100)
    p.add_argument("--sem-comprimento", action="store_true")
    args = p.parse_args()

    class Tratador(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            if not self.path.startswith("/v8/finance/chart/"):
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            inicio, fim = b'{"chart":{"result":[', b"]}}"
            tamanho = len(inicio) + args.mb * len(BLOCO) + len(fim)
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            if args.sem_comprimento:
                self.send_header("Connection", "close")
                self.close_connection = True
            else:
                self.send_header("Content-Length", str(tamanho))
            self.end_headers()
            try:
                self.wfile.write(inicio)
                for _ in range(args.mb):
                    self.wfile.write(BLOCO)
                self.wfile.write(fim)
            except (BrokenPipeError, ConnectionResetError):
                self.close_connection = True

        def log_message(self, *_):
            pass

    class Servidor(socketserver.ThreadingMixIn, http.server.HTTPServer):
        daemon_threads = True

    with Servidor(("127.0.0.1", args.porta), Tratador) as s:
        print(f"http://127.0.0.1:{s.server_address[1]}", flush=True)
        s.serve_forever()


if __name__ == "__main__":
    main()

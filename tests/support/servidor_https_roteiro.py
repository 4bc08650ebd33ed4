#!/usr/bin/env python3
"""A remote web service's stand-in on loopback for the tests, over HTTPS.

It answers the routes scripted in the JSON file --roteiro (read again at every
request, so a test changes the script between calls): a list of routes, each
{"id": N, "metodo": "POST", "caminho": "/a/b", "respostas": [...]}, the last
route of a method and path winning. A route answers its responses in turn and
repeats the last one. A response is {"status": 200, "corpo": "text",
"tipo": "application/json", "cabecalhos": {...}, "atraso": seconds,
"pendurar": true, "esperar": "name"}; "pendurar" holds the request without
answering until the server stops, "esperar" holds it until the file
"liberado-<name>" exists beside the script. A request no route takes gets 404 with a JSON body.

Every request is written, before it is answered, as one JSON line of
--pedidos: method, path, query (as sent), headers and body (text).

Prints "PRONTO <port>" once it listens and stops when its standard input
closes.
"""
import argparse
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

parada = threading.Event()
trava = threading.Lock()
usadas = {}  # route id -> responses given


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--roteiro", required=True)
    ap.add_argument("--pedidos", required=True)
    ap.add_argument("--cert", required=True)
    ap.add_argument("--chave", required=True)
    args = ap.parse_args()

    class Atendente(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *a):
            pass

        def atender(self):
            tamanho = int(self.headers.get("Content-Length") or 0)
            corpo = self.rfile.read(tamanho) if tamanho > 0 else b""
            url = urllib.parse.urlsplit(self.path)
            pedido = {
                "metodo": self.command,
                "caminho": url.path,
                "consulta": url.query,
                "cabecalhos": {k.lower(): v for k, v in self.headers.items()},
                "corpo": corpo.decode("utf-8", "replace"),
            }
            with trava:
                with open(args.pedidos, "a", encoding="utf-8") as f:
                    f.write(json.dumps(pedido, ensure_ascii=False) + "\n")
                try:
                    with open(args.roteiro, encoding="utf-8") as f:
                        rotas = json.load(f)
                except (OSError, ValueError):
                    rotas = []
                rota = None
                for r in rotas:
                    if r.get("metodo", "GET").upper() == self.command and r.get("caminho") == url.path:
                        rota = r
                resposta = {"status": 404, "corpo": json.dumps({"erro": "rota inexistente"})}
                if rota and rota.get("respostas"):
                    n = usadas.get(rota["id"], 0)
                    usadas[rota["id"]] = n + 1
                    resposta = rota["respostas"][min(n, len(rota["respostas"]) - 1)]
            if resposta.get("pendurar"):
                parada.wait(300)
                self.close_connection = True
                return
            if resposta.get("esperar"):
                liberado = os.path.join(os.path.dirname(os.path.abspath(args.roteiro)),
                                        "liberado-" + resposta["esperar"])
                while not os.path.exists(liberado) and not parada.wait(0.01):
                    pass
            if resposta.get("atraso"):
                parada.wait(float(resposta["atraso"]))
            dados = resposta.get("corpo", "").encode("utf-8")
            self.send_response(int(resposta.get("status", 200)))
            self.send_header("Content-Type", resposta.get("tipo", "application/json"))
            for k, v in (resposta.get("cabecalhos") or {}).items():
                self.send_header(k, v)
            self.send_header("Content-Length", str(len(dados)))
            self.end_headers()
            self.wfile.write(dados)

        do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = atender

    servidor = ThreadingHTTPServer(("127.0.0.1", 0), Atendente)
    servidor.daemon_threads = True
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(args.cert, args.chave)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    print("PRONTO", servidor.server_address[1], flush=True)
    sys.stdin.read()
    parada.set()
    servidor.shutdown()


if __name__ == "__main__":
    main()
